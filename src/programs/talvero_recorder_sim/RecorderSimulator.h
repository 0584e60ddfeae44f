#pragma once

// The recorder's side of the serial protocol, for tests and for trying the program
// without a recorder: it answers every request the program sends with the reply a
// recorder of the chosen software version would give, from a setup, statistics,
// matrices, a time-history ring and a clock it holds. It can be told to fail the way
// recorders and cables do.

#include "data/Records.h"
#include "data/SummerTime.h"
#include "data/TimeHistory.h"
#include "link/RecorderReplies.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace talvero {

struct RecorderState {
    SettingTyp Setup;     // program-side values; dates as the program shows them
    MeasurementData Data; // cycle counts as the program stores them (not doubled)
    DateTime Clock = 0;   // the recorder's clock, standard time
    bool ClockRuns = false;
    std::uint8_t StoreFirst = 0;
    std::uint8_t StoreSecond = 0;
    std::array<TimeHistoryEntry, TimeHistorySlots> Entries{};
    std::vector<std::array<std::uint8_t, TimeHistorySamples>> Samples =
        std::vector<std::array<std::uint8_t, TimeHistorySamples>>(TimeHistorySlots);
};

struct RecorderShape {
    int SWVersion = 42;
    int FrequencyClasses = 32;
    int WindClasses = 8;
    bool Wind = true;
    bool Temperature = true;
    int AmplitudeClasses = 32;
    int TimeHistories = 17; // in slots 0..n-1
};

// A recorder of that shape with counts in every class it has. Its class limits are
// values that recorder codes hold exactly, so that what is read back is what it holds.
RecorderState DemoRecorder(const RecorderShape& shape = {});
// A recorder holding the measurement of a .VDT file (throws ConvertError), its class
// limits as near as the recorder's codes come to them.
RecorderState RecorderFromFile(const QString& path);

// Numbers of requests count every request from 1, the connection probe included;
// numbers of blocks and text replies count those replies from 1.
struct SimulatorFaults {
    int SilentAfter = -1;         // requests answered before the recorder goes silent
    int DropAfter = -1;           // requests answered before the line drops
    int BadCrcBlock = -1;         // this block goes out with a wrong CRC
    int CutBlock = -1;            // this block stops after 100 bytes
    int GarbledText = -1;         // this text reply comes garbled
    QByteArray Garble = "#?~ x!"; // what a garbled text reply says
    // One "$" more than asked for, as a probe answered late or line noise leaves it: after
    // the reply to this request, on its own; 0: waiting on the line before the first one.
    int StrayAfter = -1;
    QStringList Rejected;        // commands (letters, e.g. "P", "xs") answered with a rejection
    bool InvalidDates = false;   // statistics and clock carry month 13
    bool LowerCaseStart = false; // blocks start with "bodp"
    bool LongText = false;       // text replies run past 511 bytes
};

class RecorderSimulator {
public:
    explicit RecorderSimulator(RecorderState state = DemoRecorder());
    virtual ~RecorderSimulator() = default;

    struct Reply {
        QByteArray Bytes;
        QByteArray Late; // follows the reply on its own, a moment later
        bool DropLine = false;
    };
    // Bytes from the program; the replies to every request closed by CR in them.
    Reply feed(const QByteArray& bytes);

    // What waits on the line before the first request.
    QByteArray waitingOnLine() const { return faults_.StrayAfter == 0 ? ack() : QByteArray(); }
    RecorderState& state() { return state_; }
    SimulatorFaults& faults() { return faults_; }
    // Every request received, without its CR ("" for a probe).
    const QStringList& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // Counts requests, blocks and text replies from 1 again, with these faults.
    void restart(const SimulatorFaults& faults = {});
    qint64 bytesReceived() const { return bytesIn_; }
    // The recorder keeps standard time; dates it reports are shifted by the program with
    // this table, so the simulator shifts them back with the same one.
    void setSummerTime(const SummerTimeTable& table) { summer_ = table; }
    const SummerTimeTable& summerTime() const { return summer_; }

protected:
    // One request: the reply bytes, empty for none. A second recorder model answers
    // its own command set here.
    virtual QByteArray answer(const QString& request);
    QByteArray block(RecorderBlock b);
    QByteArray text(const QString& reply);
    static QByteArray ack() { return QByteArrayLiteral("$"); }
    static QByteArray reject() { return QByteArrayLiteral("?"); }

private:
    QByteArray answerBlockRequest(const QString& request);
    QByteArray answerSetting(QChar letter, const QString& data);
    DateTime clockNow() const;

    RecorderState state_;
    SimulatorFaults faults_;
    QStringList requests_;
    QByteArray pending_;
    int blocks_ = 0;
    int texts_ = 0;
    qint64 bytesIn_ = 0;
    QElapsedTimer clockSet_;
    SummerTimeTable summer_;
};

} // namespace talvero
