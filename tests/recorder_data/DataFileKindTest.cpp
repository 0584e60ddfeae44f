/*
 * Checks how a data file's path picks the reader to use, and how a failed read is reworded. A
 * final .THS means a time history and a final .VDP a dump, even inside a .vdt folder. Otherwise
 * ".vdt" anywhere in the path, in any case, means a measurement file, and everything else is read
 * as a matrix file. ReadAsKind runs the given read; when that read throws a ConvertError, it
 * throws a new one that begins with a head naming the file and the kind it was read as.
 */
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
        {"a/DATA.VDT.bak", DataFileKind::Measurement},   // and so does an inner suffix
        {"a/data.MTX", DataFileKind::Matrix},
        {"a/data.dat", DataFileKind::Matrix}, // every other file is a matrix file
        {"a/data", DataFileKind::Matrix},
        {"a/vdt", DataFileKind::Matrix},
        {"a/data.VDP.bak", DataFileKind::Matrix},
        {"old.vdt/007B0002.THS", DataFileKind::TimeHistory},
        {"old.vdt/r.vdp", DataFileKind::Dump},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOfDataFile(QString::fromLatin1(c.path)), c.kind) << c.path;
}

TEST(DataFileKind, AFileThatDoesNotReadSaysAsWhatItWasRead) {
    struct Case {
        const char* path;
        const char* head;
    };
    const Case cases[] = {
        {"/x/DATA.VDT.BAK", "DATA.VDT.BAK was read as a measurement data file (.VDT), since its "
                            "path holds \".VDT\", and does not read as one:"},
        {"/x/data.dat", "data.dat was read as a QM460 matrix file (.MTX), since its path holds "
                        "no \".VDT\", and does not read as one:"},
        // Its own extension says it already.
        {"/x/data.vdt", "data.vdt was read as a measurement data file (.VDT) and does not read "
                        "as one:"},
        {"/x/data.mtx", "data.mtx was read as a QM460 matrix file (.MTX) and does not read as "
                        "one:"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        try {
            // The read throws a message that starts with the full path. The expected text is the
            // head, a space, then that message unchanged, so the head carries only the file name.
            // The clause "since its path holds …" appears only when the extension does not already
            // name the kind.
            ReadAsKind(KindOfDataFile(path), path,
                       [&] { throw ConvertError(path + QStringLiteral(", line 4: the reason")); });
            ADD_FAILURE() << c.path << " did not throw";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.head) + QLatin1Char(' ') + path +
                                    QStringLiteral(", line 4: the reason"));
        }
    }
    // A file that reads passes unchanged.
    bool read = false;
    // A read that throws nothing is run, and no error comes out of ReadAsKind.
    ReadAsKind(DataFileKind::Matrix, QStringLiteral("a.mtx"), [&] { read = true; });
    EXPECT_TRUE(read);
}

} // namespace
} // namespace talvero
