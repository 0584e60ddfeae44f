#pragma once

// What the table benchmarks share: a folder's worth of measurement rows written quickly,
// and the median and worst time of repeated work.

#include "data/MeasurementKey.h"
#include "database/SqlHelpers.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace talvero::bench {

// Writes `count` measurement rows of one recorder per entry (numbers 1..count, a day
// apart) and the recorder's row, in one transaction. Identifiers are quoted, as the
// server needs them.
inline void AddRecorderRows(const QSqlDatabase& db,
                            const std::vector<std::pair<std::uint16_t, int>>& recorders) {
    Transaction transaction(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"MATRICES\" (\"SERIALNO\", \"MEASNO\", "
                                  "\"FILENAME\", \"BEGIN\", \"END\", \"DESC\") "
                                  "VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery device(db);
    device.prepare(QStringLiteral("INSERT INTO \"DEVICES\" (\"SERIALNO\", \"MODEL\", \"DESC\", "
                                  "\"LASTMEAS\") VALUES (?, 'QM560 W/T', ?, ?)"));
    for (const auto& [serial, count] : recorders) {
        for (int n = 1; n <= count; ++n) {
            const auto measNo = static_cast<std::uint16_t>(n);
            insert.addBindValue(int{serial});
            insert.addBindValue(int{measNo});
            insert.addBindValue(MeasurementFileName(serial, measNo));
            insert.addBindValue(40000.0 + n);
            insert.addBindValue(40000.5 + n);
            insert.addBindValue(QStringLiteral("Measurement %1").arg(n));
            insert.exec();
        }
        device.addBindValue(int{serial});
        device.addBindValue(QStringLiteral("Recorder No. %1").arg(serial));
        device.addBindValue(count);
        device.exec();
    }
    transaction.commit();
}

struct Figures {
    double median, worst; // ms
};

template <typename Work> Figures Time(int runs, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work(i);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace talvero::bench
