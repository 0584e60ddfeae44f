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
#include <QHash>
#include <QRandomGenerator>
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

// One fault of a noisy line in one reply.
enum class LineFault { None, Flip, Drop, Insert, Double, Pause };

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
    // The reply the bad-CRC, cut or garbled fault hit comes the same way each time its
    // request is asked again, as from a recorder that keeps sending it so.
    bool FaultsRepeat = false;
    // A noisy line: each reply is damaged with this chance (0..1) by one fault at a byte
    // drawn at random (a bit flipped, the byte dropped, a byte inserted before it, the
    // byte doubled, or a pause of PauseMs before it), the draws following Seed.
    double LineNoise = 0;
    quint32 Seed = 1;
    int PauseMs = 1500;
    // One precise fault: the first reply to the request DamagedRequest ("xs", "G") gets
    // DamageKind at byte DamageAt (from 0; negative counts from the end, -1 the last).
    // A flip turns the byte's lowest bit, an insert puts "7" before it.
    QString DamagedRequest;
    LineFault DamageKind = LineFault::None;
    int DamageAt = 0;
};

class RecorderSimulator {
public:
    explicit RecorderSimulator(RecorderState state = DemoRecorder());
    virtual ~RecorderSimulator() = default;

    struct Reply {
        QByteArray Bytes;
        QByteArray Paused; // follows Bytes after PauseMs, as the rest of a reply held back
        int PauseMs = 0;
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
    // Replies the line noise damaged since the last restart.
    int repliesDamaged() const { return damaged_; }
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
    // Whether the numbered fault hits this reply, or hit an earlier reply to the same
    // request and is to repeat.
    bool faulty(bool numbered, int kind);
    // The reply onto the line, damaged by the noise when its draw says so.
    void addReply(QByteArray bytes, Reply& reply);
    QByteArrayList lineNoise(QByteArray bytes);
    QByteArrayList damage(QByteArray bytes, LineFault fault, qsizetype at, char inserted, int bit);
    QByteArray answerBlockRequest(const QString& request);
    QByteArray answerSetting(QChar letter, const QString& data);
    DateTime clockNow() const;

    RecorderState state_;
    SimulatorFaults faults_;
    QStringList requests_;
    QByteArray pending_;
    int blocks_ = 0;
    int texts_ = 0;
    QString current_; // the request being answered
    QHash<QString, int> repeating_;
    QRandomGenerator noise_;
    int damaged_ = 0;
    bool precise_ = false; // the precise fault is spent
    qint64 bytesIn_ = 0;
    QElapsedTimer clockSet_;
    SummerTimeTable summer_;
};

} // namespace talvero
