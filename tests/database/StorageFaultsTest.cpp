// Rows and files of the data folder under faults: a crash at every step of a store or a
// delete, a table locked by another program, rows whose FILENAME was tampered with. After
// each, every row leads to a complete file; a file without rows is the only leftover.

#include "ChildProcess.h"
#include "DatabaseFixture.h"

#include "data/Errors.h"
#include "data/MeasurementFile.h"
#include "data/TimeHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace talvero::test {
namespace {

// An SQLite file layer that passes everything to the system's and ends the process at
// the N-th sync: the points where a killed program or a power loss leaves the journal
// and the table files half way through a commit.
class CrashAtSync {
public:
    // Installs the layer as the default for the connections opened after it, in this
    // (child) process only.
    static void install(int syncToCrashAt) {
        real_ = sqlite3_vfs_find(nullptr);
        crashAt_ = syncToCrashAt;
        syncs_ = 0;
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "crash-at-sync";
        vfs_.pNext = nullptr;
        vfs_.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                        int* outFlags) {
            auto* wrapped = reinterpret_cast<File*>(file);
            wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
            const int rc = real_->xOpen(real_, name, wrapped->real, flags, outFlags);
            wrapped->base.pMethods = wrapped->real->pMethods ? &methods_ : nullptr;
            return rc;
        };
        vfs_.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
            return real_->xDelete(real_, name, syncDir);
        };
        vfs_.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return real_->xAccess(real_, name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
            return real_->xFullPathname(real_, name, n, out);
        };
        methods_ = {};
        methods_.xClose = [](sqlite3_file* f) {
            sqlite3_file* r = Real(f);
            return r->pMethods->xClose(r);
        };
        methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) {
            if (++syncs_ == crashAt_) CrashHere();
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        methods_.xLock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xLock(Real(f), l);
        };
        methods_.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // Shared memory and memory mapping are not used in the rollback-journal mode of
        // the tables; they stay off so that every page goes through the calls above.
        methods_.iVersion = 1;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Syncs from install() on; the operation ends before the crash point once this stays
    // below it.
    static int syncs() { return syncs_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_io_methods methods_{};
    static inline int crashAt_ = 0;
    static inline int syncs_ = 0;
};

class StorageFaults : public DatabaseFixture {
protected:
    // Every row leads to a file that reads back completely.
    void expectRowsAndFilesAgree(const std::string& when) {
        for (const DeviceRow& device : dm.Devices()) {
            for (const MatrixRow& row : dm.Matrices(device.SerialNo)) {
                SettingTyp setup;
                auto data = std::make_unique<MeasurementData>();
                EXPECT_NO_THROW(dm.LoadMeasurement(row.FileName, setup, *data))
                    << when << ": " << row.FileName.toStdString();
            }
            for (const TimeHistRow& row : dm.TimeHists(device.SerialNo)) {
                SettingTyp setup;
                TimeHistoryData th;
                EXPECT_NO_THROW(dm.LoadTimeHistory(row.FileName, setup, th))
                    << when << ": " << row.FileName.toStdString();
            }
        }
    }

    // Runs the operation in a child process that dies at the given step, then opens the
    // tables again as the next start of the program would.
    void crashAt(StorageStep step, const std::function<void(TDataModule1&)>& operation) {
        dm.close();
        RunInChild([&] {
            TDataModule1 child;
            child.setBusyTimeout(50);
            if (!child.open(dir.path()).ok()) return QStringLiteral("cannot open");
            child.setStepHook([step](StorageStep s) {
                if (s == step) CrashHere();
            });
            operation(child);
            return QStringLiteral("ran to the end");
        });
        const OpenStatus status = dm.open(dir.path());
        ASSERT_TRUE(status.ok()) << status.Detail.toStdString();
    }

    bool fileExists(const QString& name) const { return QFileInfo::exists(dir.filePath(name)); }
};

TEST_F(StorageFaults, ACrashAtAnyStepOfAStoreLeavesRowsAndFileAgreeing) {
    const struct {
        StorageStep step;
        bool rowsStay;
        bool fileStays;
    } cases[] = {
        {StorageStep::RowsChanged, false, false},
        {StorageStep::FileWritten, false, true}, // a file without rows: harmless
        {StorageStep::Committed, true, true},
    };
    for (const auto& c : cases) {
        for (const bool history : {false, true}) {
            const std::uint16_t serial =
                static_cast<std::uint16_t>(100 + int(c.step) * 2 + history);
            crashAt(c.step, [&](TDataModule1& child) {
                if (history) {
                    TimeHistoryData th;
                    th.DateTime = 45000.5;
                    child.StoreTimeHistory(fileSetup(serial), th);
                } else {
                    child.StoreMeasurement(fileSetup(serial), fileMeasurement());
                }
            });
            const std::string when = "store " + std::to_string(int(c.step)) +
                                     (history ? " time history" : " measurement");
            const QString name =
                history ? TimeHistoryFileName(serial, 1) : MeasurementFileName(serial, 1);
            const bool rows =
                history ? bool(dm.FindTimeHist(serial, 1)) : bool(dm.FindMatrix(serial, 1));
            EXPECT_EQ(rows, c.rowsStay) << when;
            EXPECT_EQ(bool(dm.FindDevice(serial)), c.rowsStay) << when;
            EXPECT_EQ(fileExists(name), c.fileStays) << when;
            expectRowsAndFilesAgree(when);
            // The next store never reuses the number of a file left behind.
            const AddedRow next = dm.StoreMeasurement(fileSetup(serial), fileMeasurement());
            EXPECT_EQ(next.MeasNo, c.fileStays ? 2 : 1) << when;
        }
    }
}

TEST_F(StorageFaults, ACrashAtAnyStepOfADeleteLeavesRowsAndFileAgreeing) {
    const struct {
        StorageStep step;
        bool rowsStay;
        bool fileStays;
    } cases[] = {
        {StorageStep::RowsChanged, true, true},
        {StorageStep::Committed, false, true},
        {StorageStep::FileRemoved, false, false},
    };
    for (const auto& c : cases) {
        for (const bool history : {false, true}) {
            const std::uint16_t serial =
                static_cast<std::uint16_t>(200 + int(c.step) * 2 + history);
            AddedRow added;
            if (history) {
                TimeHistoryData th;
                added = dm.StoreTimeHistory(fileSetup(serial), th);
            } else {
                added = dm.StoreMeasurement(fileSetup(serial), fileMeasurement());
            }
            crashAt(c.step, [&](TDataModule1& child) {
                if (history)
                    child.DeleteTimeHistory(serial, added.MeasNo);
                else
                    child.DeleteMeasurement(serial, added.MeasNo);
            });
            const std::string when = "delete " + std::to_string(int(c.step)) +
                                     (history ? " time history" : " measurement");
            const bool rows = history ? bool(dm.FindTimeHist(serial, added.MeasNo))
                                      : bool(dm.FindMatrix(serial, added.MeasNo));
            EXPECT_EQ(rows, c.rowsStay) << when;
            EXPECT_EQ(fileExists(added.FileName), c.fileStays) << when;
            expectRowsAndFilesAgree(when);
        }
    }
}

TEST_F(StorageFaults, ACrashAtAnySyncOfTheTablesLeavesRowsAndFilesAgreeing) {
    const AddedRow doomed = dm.StoreMeasurement(fileSetup(20), fileMeasurement());
    const struct {
        const char* name;
        std::function<void(TDataModule1&)> operation;
    } operations[] = {
        {"store",
         [](TDataModule1& child) { child.StoreMeasurement(fileSetup(21), fileMeasurement()); }},
        {"delete", [&](TDataModule1& child) { child.DeleteMeasurement(20, doomed.MeasNo); }},
    };
    for (const auto& op : operations) {
        // Sync 1, 2, ... of the operation until it runs to its end without reaching one.
        for (int sync = 1; sync < 100; ++sync) {
            dm.close();
            const ChildOutcome outcome = RunInChild([&] {
                TDataModule1 child;
                child.setBusyTimeout(50);
                if (!child.open(dir.path()).ok()) return QStringLiteral("cannot open");
                CrashAtSync::install(sync);
                // The layer takes new connections: reopen on it.
                child.close();
                if (!child.open(dir.path()).ok()) return QStringLiteral("cannot open");
                op.operation(child);
                return QStringLiteral("ran to the end");
            });
            ASSERT_TRUE(dm.open(dir.path()).ok()) << op.name << " sync " << sync;
            const std::string when =
                std::string(op.name) + " crashed at sync " + std::to_string(sync);
            expectRowsAndFilesAgree(when);
            // The super-journal of a commit over several table files is gone once the
            // tables are whole again.
            EXPECT_EQ(QDir(dir.path())
                          .entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden)
                          .join(u' ')
                          .toStdString(),
                      "")
                << when;
            if (outcome.ExitedNormally) {
                EXPECT_EQ(outcome.Text, QStringLiteral("ran to the end")) << when;
                EXPECT_GT(sync, 2) << op.name << ": the operation made no syncs to crash at";
                break;
            }
        }
    }
    EXPECT_FALSE(dm.FindMatrix(20, doomed.MeasNo));
    EXPECT_FALSE(fileExists(doomed.FileName));
}

TEST_F(StorageFaults, StoreLeavesNoFileWhenTheRowsCannotBeCommitted) {
    // A reader in another program holds the tables: the commit cannot take them.
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    {
        other.setDatabaseName(dir.filePath(QStringLiteral("matrices.ff2")));
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other.transaction());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("SELECT * FROM MATRICES")));
        EXPECT_THROW(dm.StoreMeasurement(fileSetup(1), fileMeasurement()), DatabaseError);
        other.rollback();
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    EXPECT_FALSE(dm.FindDevice(1));
    EXPECT_FALSE(fileExists(MeasurementFileName(1, 1)));
}

TEST_F(StorageFaults, DeleteUnderAnotherProgramsReadLockChangesNothing) {
    const AddedRow added = dm.StoreMeasurement(fileSetup(3), fileMeasurement());
    const AddedRow th = dm.StoreTimeHistory(fileSetup(3), TimeHistoryData{});
    QSqlDatabase other =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    {
        other.setDatabaseName(dir.filePath(QStringLiteral("matrices.ff2")));
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other
                        .exec(QStringLiteral("ATTACH DATABASE '%1' AS t")
                                  .arg(dir.filePath(QStringLiteral("timehists.ff2"))))
                        .lastError()
                        .type() == QSqlError::NoError);
        ASSERT_TRUE(other.transaction());
        QSqlQuery hold(other);
        ASSERT_TRUE(hold.exec(QStringLiteral("SELECT * FROM MATRICES, t.TIMEHISTS")));
        try {
            dm.DeleteMeasurement(3, added.MeasNo);
            ADD_FAILURE() << "the delete went through a lock";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("locked"))) << e.text().toStdString();
        }
        EXPECT_THROW(dm.DeleteTimeHistory(3, th.MeasNo), DatabaseError);
        other.rollback();
    }
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    EXPECT_TRUE(dm.FindMatrix(3, added.MeasNo));
    EXPECT_TRUE(fileExists(added.FileName));
    EXPECT_TRUE(dm.FindTimeHist(3, th.MeasNo));
    EXPECT_TRUE(fileExists(th.FileName));
    expectRowsAndFilesAgree("after the lock");
}

TEST_F(StorageFaults, TamperedFileNamesNeverLeadToAnotherFile) {
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.VDT"));
    QFile(victim).open(QIODevice::WriteOnly);
    const AddedRow kept = dm.StoreMeasurement(fileSetup(7), fileMeasurement());
    const AddedRow history = dm.StoreTimeHistory(fileSetup(7), TimeHistoryData{});
    const QString names[] = {
        QStringLiteral("devices.ff2"),
        QStringLiteral("matrices.ff2"),
        QStringLiteral("evals.ff2"),
        QStringLiteral("MATRICES.FF2"),
        history.FileName, // a file of the other kind
        kept.FileName,    // a file another row names
        kept.FileName.toLower(),
        QStringLiteral("..\\x.VDT"),
        QStringLiteral("sub/x.VDT"),
        victim,
        QStringLiteral(".VDT"),
    };
    const auto tables = QDir(dir.path()).entryList({QStringLiteral("*.ff2")}, QDir::Files);
    ASSERT_EQ(tables.size(), 6);
    for (const QString& name : names) {
        const std::string what = name.toStdString();
        const AddedRow row = dm.AddMeasurementToDatabase(fileSetup(7), fileMeasurement());
        exec(QStringLiteral("UPDATE MATRICES SET FILENAME = '%1' WHERE MEASNO = %2")
                 .arg(name)
                 .arg(row.MeasNo));
        // Neither a reader nor a writer gets a path from it, unless it is a proper name
        // whose file merely belongs to another row as well.
        if (name.compare(kept.FileName, Qt::CaseInsensitive) != 0) {
            EXPECT_THROW(dm.MeasurementFileBytes(name), DatabaseError) << what;
        }
        // The row can still go, with a note that its file was left alone.
        const QString note = dm.DeleteMeasurement(7, row.MeasNo);
        EXPECT_TRUE(note.contains(QStringLiteral("left alone")))
            << what << ": " << note.toStdString();
        EXPECT_LT(note.size(), 400) << what;
        EXPECT_FALSE(dm.FindMatrix(7, row.MeasNo)) << what;
    }
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.ff2")}, QDir::Files), tables);
    EXPECT_TRUE(dm.FindDevice(7));
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_TRUE(fileExists(history.FileName));
    EXPECT_TRUE(fileExists(kept.FileName));
    expectRowsAndFilesAgree("after the tampered rows");
    // A time-history row naming the measurement's file leaves it alone as well.
    exec(QStringLiteral("UPDATE TIMEHISTS SET FILENAME = '%1'").arg(kept.FileName));
    EXPECT_TRUE(dm.DeleteTimeHistory(7, history.MeasNo).contains(QStringLiteral("left alone")));
    EXPECT_TRUE(fileExists(kept.FileName));
}

} // namespace
} // namespace talvero::test
