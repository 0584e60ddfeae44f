// What a store or a delete that fails says: that nothing of the measurement was stored
// (or nothing deleted), the table file, folder or disk concerned, and what to do. The
// faults are real: another program's lock, a read-only folder, a disk that fills up.

#include "ChildProcess.h"
#include "DatabaseFixture.h"
#include "DiskFaults.h"

#include "data/MeasurementFile.h"
#include "data/TimeHistory.h"

#include <QDir>
#include <QFileInfo>

namespace talvero::test {
namespace {

class StoreFaultMessages : public DatabaseFixture {
protected:
    // Gives the native-separator path of a file in the data folder, or of the folder itself for an
    // empty name, as the messages show it.
    QString native(const QString& name) const {
        return QDir::toNativeSeparators(name.isEmpty() ? dir.path() : dir.filePath(name));
    }
    // What the store of a measurement of the recorder says; empty when it went through.
    static QString storeFails(TDataModule1& tables, std::uint16_t serialNo) {
        try {
            tables.StoreMeasurement(fileSetup(serialNo), fileMeasurement());
        } catch (const DatabaseError& e) {
            // Only DatabaseError is caught here, so any other exception fails the test.
            return e.text();
        }
        return {};
    }
    // Nothing of recorder serialNo's measurement number measNo: no row, no file.
    static QString leftOf(const TDataModule1& tables, std::uint16_t serialNo,
                          std::uint16_t measNo) {
        QStringList left;
        if (tables.FindMatrix(serialNo, measNo)) left << QStringLiteral("row");
        if (QFileInfo::exists(tables.FilePath(MeasurementFileName(serialNo, measNo))))
            left << QStringLiteral("file");
        // Joins what remains; for example, "row+file" when both are there and empty when nothing
        // is.
        return left.join(u'+');
    }
};

TEST_F(StoreFaultMessages, ATableAnotherProgramHoldsIsNamedAndNothingChanges) {
    const AddedRow stored = dm.StoreMeasurement(fileSetup(3), fileMeasurement());
    // Another program reads the table file while the operation runs.
    const auto whileHeld = [&](const char* file, const std::function<void()>& operation) {
        // A separate named connection is used, so the fixture's default connection is left
        // untouched.
        QSqlDatabase other =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        {
            other.setDatabaseName(dir.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(other.open());
            // The open transaction, together with a SELECT that has stepped to its first row,
            // keeps a shared lock on the file while the operation runs.
            ASSERT_TRUE(other.transaction());
            QSqlQuery hold(other);
            ASSERT_TRUE(hold.exec(QStringLiteral("SELECT * FROM sqlite_master")));
            ASSERT_TRUE(hold.next());
            operation();
            // The query is reset before the rollback so its statement is finished and the lock can
            // go.
            hold = QSqlQuery();
            other.rollback();
        }
        other.close();
        // The handle is dropped before removeDatabase, since Qt expects no copies of the
        // connection to be alive at removal.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    };
    // Builds the expected tail of the message: the native path of the held file, SQLite's
    // "database is locked" text, and the advice.
    const auto inUse = [&](const char* file) {
        return QStringLiteral(": the table file ") + native(QString::fromLatin1(file)) +
               QStringLiteral(" is in use by another program (database is locked).\nClose the "
                              "other program or wait until it is done, then repeat the command.");
    };
    // Returns the message after checking that the fault is InUse; returns "went through the lock"
    // if nothing was thrown, so the comparison then fails with a readable value.
    const auto told = [](const std::function<void()>& operation) {
        try {
            operation();
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.fault(), StoreFault::InUse);
            return e.text().toStdString();
        }
        return std::string("went through the lock");
    };
    whileHeld("matrices.ff2", [&] {
        EXPECT_EQ(told([&] { dm.StoreMeasurement(fileSetup(4), fileMeasurement()); }),
                  (QStringLiteral("Nothing of this measurement was stored") + inUse("matrices.ff2"))
                      .toStdString());
        EXPECT_EQ(told([&] { dm.DeleteMeasurement(3, stored.MeasNo); }),
                  (QStringLiteral("Nothing was deleted") + inUse("matrices.ff2")).toStdString());
    });
    whileHeld("timehists.ff2", [&] {
        EXPECT_EQ(
            told([&] { dm.StoreTimeHistory(fileSetup(4), TimeHistoryData{}); }),
            (QStringLiteral("Nothing of this time history was stored") + inUse("timehists.ff2"))
                .toStdString());
    });
    // Recorder 4 got no device row and no file of either kind, while measurement 3's earlier store
    // still has both its row and its file.
    EXPECT_FALSE(dm.FindDevice(4));
    EXPECT_EQ(leftOf(dm, 4, 1), QString());
    EXPECT_FALSE(QFileInfo::exists(dm.FilePath(TimeHistoryFileName(4, 1))));
    EXPECT_EQ(leftOf(dm, 3, stored.MeasNo), QStringLiteral("row+file"));
}

TEST_F(StoreFaultMessages, AReadOnlyDataFolderIsNamedBeforeAndAtAStore) {
    dm.StoreMeasurement(fileSetup(5), fileMeasurement());
    EXPECT_EQ(dm.WriteProblem(), QString());
    // The parent's connection is closed before the child remounts the folder and opens its own.
    dm.close();
    const ChildOutcome outcome = RunInChild([&] {
        // The child returns NoMountRights when it may not mount, and the parent then skips the
        // test.
        if (!MountReadOnly(dir.path())) return NoMountRights;
        TDataModule1 child;
        child.setBusyTimeout(50);
        const OpenStatus status = child.open(dir.path());
        if (!status.ok()) return QStringLiteral("cannot open: ") + status.Detail;
        // Only text passes back from the child, so four results are joined with '|': the folder
        // problem, the store message, what is left of measurement 2, and LastMeas. A failed store
        // leaves LastMeas at 1, from the store made before the remount.
        const QString told = storeFails(child, 5);
        return child.WriteProblem() + u'|' + told + u'|' + leftOf(child, 5, 2) + u'|' +
               QString::number(child.FindDevice(5)->LastMeas);
    });
    if (outcome.Text == NoMountRights) GTEST_SKIP() << "needs the right to mount";
    const QStringList parts = outcome.Text.split(u'|');
    ASSERT_EQ(parts.size(), 4) << outcome.Text.toStdString();
    // WriteProblem names the folder on its own, before any store is tried.
    EXPECT_EQ(parts[0], QStringLiteral("the data folder ") + native({}) +
                            QStringLiteral(" cannot be written (Read-only file system)"));
    // The reason in parentheses is not fixed, so only the start and end of the message are
    // compared.
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("Nothing of this measurement was stored: the "
                                                   "data folder ") +
                                    native({}) + QStringLiteral(" cannot be written (")))
        << parts[1].toStdString();
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral(").\nMake the data folder and its files "
                                                 "writable for your user, then repeat the "
                                                 "command.")))
        << parts[1].toStdString();
    EXPECT_EQ(parts[2], QString());
    EXPECT_EQ(parts[3], QStringLiteral("1"));
}

// The disk is filled up to a few blocks before each store, so that the store runs out of
// room at each of its writes in turn: the table pages, the journal, the data file.
TEST_F(StoreFaultMessages, ADiskThatFillsUpIsNamedAndLeavesNothingHalfStored) {
    dm.close();
    const ChildOutcome outcome = RunInChild([&] {
        if (!MountSmallDisk(dir.path(), 256)) return NoMountRights;
        TDataModule1 child;
        child.setBusyTimeout(50);
        if (!child.open(dir.path()).ok()) return QStringLiteral("cannot open");
        QStringList wrong;
        int failures = 0;
        // Each round leaves 0 to 12 blocks free, so successive stores run out of room at different
        // writes. Rounds whose store succeeds are skipped.
        for (int freeBlocks = 0; freeBlocks <= 12; ++freeBlocks) {
            FillDisk(dir.path(), freeBlocks);
            // The number the store would take: one past recorder 9's LastMeas, or 1 before the
            // recorder has a row.
            const std::uint16_t next = child.FindDevice(9) ? child.FindDevice(9)->LastMeas + 1 : 1;
            const QString told = storeFails(child, 9);
            // Removing the filler frees the disk before the checks and before the next round fills
            // it again.
            QFile::remove(dir.filePath(QStringLiteral("filler")));
            if (told.isEmpty()) continue;
            ++failures;
            const bool named =
                told.startsWith(QStringLiteral("Nothing of this measurement was stored: there "
                                               "is no room left on the disk for the data ")) &&
                told.contains(dir.path()) &&
                told.endsWith(QStringLiteral(".\nMake room on the disk, then repeat the "
                                             "command."));
            if (!named) wrong << told;
            // A failed store must leave neither a row nor a file under the number it would have
            // taken.
            if (!leftOf(child, 9, next).isEmpty())
                wrong << QStringLiteral("left: ") + leftOf(child, 9, next);
            // Every row that remains must still load completely; a ConvertError on any of them is
            // recorded.
            for (const MatrixRow& row : child.Matrices(9)) {
                try {
                    SettingTyp setup;
                    auto data = std::make_unique<MeasurementData>();
                    child.LoadMeasurement(row.FileName, setup, *data);
                } catch (const ConvertError& e) {
                    wrong << e.text();
                }
            }
        }
        // Returns "N failures|" followed by every wrong finding joined with "||", so nothing
        // follows the first bar when all were right.
        return QStringLiteral("%1 failures|%2").arg(failures).arg(wrong.join(QStringLiteral("||")));
    });
    if (outcome.Text == NoMountRights) GTEST_SKIP() << "needs the right to mount";
    const QStringList parts = outcome.Text.split(u'|');
    ASSERT_GE(parts.size(), 2) << outcome.Text.toStdString();
    EXPECT_NE(parts[0], QStringLiteral("0 failures")) << "the disk never filled up";
    // section takes everything after the first bar, inner bars included, so any wrong finding
    // shows up in full in the failed comparison.
    EXPECT_EQ(outcome.Text.section(u'|', 1).toStdString(), "");
}

} // namespace
} // namespace talvero::test
