#include "data/DataFileKind.h"
#include "data/Errors.h"

#include <gtest/gtest.h>

namespace talvero {
namespace {

TEST(DataFileKind, OneRuleForEveryPath) {
    struct Case {
        const char* path;
        DataFileKind kind;
    };
    const Case cases[] = {
        {"a/DATA.VDT", DataFileKind::Measurement},
        {"a/data.vdt", DataFileKind::Measurement},
        {"old.vdt/data.mtx", DataFileKind::Measurement}, // the folder counts too
        {"a/data.MTX", DataFileKind::Matrix},
        {"old.vdt/007B0002.THS", DataFileKind::TimeHistory},
        {"old.vdt/r.vdp", DataFileKind::Dump},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfDataFile(QString::fromLatin1(c.path)), c.kind) << c.path;
    for (const char* unknown : {"a/data.txt", "a/data", "a/vdt", "a/DATA.VDT.bak"})
        EXPECT_THROW(KindOfDataFile(QString::fromLatin1(unknown)), ConvertError) << unknown;
}

} // namespace
} // namespace talvero
