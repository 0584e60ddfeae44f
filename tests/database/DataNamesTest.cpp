/*
 * Checks the rule that a stored file name is used only when it is a plain name, with no folder
 * part, drive, blank or dot-only form, joined under the data folder. Anything else is refused by
 * IsPlainFileName and makes DataFilePath throw a DatabaseError whose text names the refused name.
 */
#include "database/DataNames.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(DataNames, OnlyPlainNamesInsideTheDataFolderAreUsed) {
    const char* refused[] = {"..\\x", "/etc/passwd", "sub/x.vdt", "..",          ".",          "",
                             "   ",   "C:x.vdt",     "a\\b",      "../../x.vdt", "\\\\host\\x"};
    for (const char* name : refused) {
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(name))) << name;
        EXPECT_THROW(DataFilePath(QStringLiteral("/data"), QString::fromUtf8(name)), DatabaseError)
            << name;
    }
    // Two dots inside a name are accepted, unlike the bare . and .., and an accepted name is
    // joined to the folder with a single slash.
    const char* accepted[] = {"sample.vdt", "00010001.VDT", "012C001A.THS", "x..y.vdt"};
    for (const char* name : accepted) {
        EXPECT_EQ(DataFilePath(QStringLiteral("/data"), QString::fromUtf8(name)),
                  QStringLiteral("/data/") + QString::fromUtf8(name));
    }
}

TEST(DataNames, RefusalNamesTheStoredName) {
    try {
        DataFilePath(QStringLiteral("/data"), QStringLiteral("/etc/passwd"));
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("/etc/passwd")));
    }
}

} // namespace
} // namespace talvero
