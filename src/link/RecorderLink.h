#pragma once

// The program's side of the recorder protocol: requests of letters closed by CR, and
// for each one reply of one of three kinds (one acknowledge byte, a text line closed
// by CR "$", a 138-byte block starting with "BODP" and closed by its CRC). Every
// operation returns a LinkResult. Before each request the bytes still waiting on the
// line are discarded, so that a late byte never becomes the start of the reply.
//
// The line is noisy. A request that only reads (a block, a setup text) whose reply comes
// damaged (a wrong CRC, cut off, garbled, no text within the short wait) is asked again,
// at most ReadTries times in all, once the line has gone quiet and been purged; a text
// line, which has no checksum, is read twice and used only when both agree (a third read
// decides). A request that changes the recorder (an acknowledged one) is never repeated.
// A wait
// for a reply runs a local event loop that ends on the reply, on the time-out, on a
// lost line, on Cancel (except where the recorder is told to change), or once a recorder
// that answered something else instead has gone quiet; so the window stays live and
// Cancel can be pressed. An operation started
// from inside such a wait is refused, because a second exchange would corrupt the
// first.

#include "data/LinkResult.h"
#include "data/Records.h"
#include "data/TimeHistory.h"
#include "link/LinkState.h"
#include "link/PortSettings.h"
#include "link/RecorderReplies.h"
#include "link/TrafficLog.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QEventLoop;
class QSettings;
class QTimer;

namespace talvero {

class ByteTransport;
class LinkUser;
class SummerTimeTable;

struct LinkTiming {
    double TickMs = 1000.0 / 18.2; // one tick of the recorder's time-outs
    int BlockTimeoutTicks = 2184;  // 120 s for one block to begin
    // The recorder sends a block in one go: one that stops this long (about a second)
    // once its start text came is cut off.
    int BlockGapTicks = 19;
};

class RecorderLink : public QObject {
    Q_OBJECT
public:
    static constexpr int ReplyBufferSize = 512;
    static constexpr char Acknowledge = '$';
    // Commands the recorder takes its time over (class limits, reset, clear) are
    // acknowledged within this many ticks.
    static constexpr int SlowAckTicks = 90;
    // A read request whose reply came damaged is sent at most this often in all.
    static constexpr int ReadTries = 3;

    // The scope of one recorder operation and its requests (link/LinkOperation.h):
    // what an edition speaking a recorder model of its own builds its commands on.
    class Operation;

    RecorderLink(LinkUser& user, const SummerTimeTable& summerTime, QObject* parent = nullptr);
    ~RecorderLink() override;

    // ---- port
    int LoadPortSettings(QSettings& settings);
    void SetPortNumber(int number, QSettings& settings);
    const PortSettings& Port() const { return port_; }
    void SetPort(const PortSettings& port) { port_ = port; }
    // A transport of the caller's choosing (a device path, an in-process recorder);
    // without one, OpenPort opens the device of the port number.
    void SetTransport(std::unique_ptr<ByteTransport> transport);
    ByteTransport* Transport() const { return transport_.get(); }
    // Opens the line; on failure shows the warning and returns false.
    bool OpenPort();
    void ClosePort();
    bool IsOpen() const;

    void SetTiming(const LinkTiming& timing) { timing_ = timing; }
    void SetAdminMode(bool admin) { admin_ = admin; }
    // What the PC clock says, when the recorder's clock is no date.
    void SetPcClock(std::function<DateTime()> now) { pcClock_ = std::move(now); }
    bool OpenTrafficLog(const QString& path, QString& error);
    TrafficLog& Traffic() { return log_; }

    // True while an operation runs; recorder commands stay disabled meanwhile.
    bool Busy() const { return depth_ > 0; }
    // Why the last operation failed, in words for a log or the command-line tool
    // (empty when the code says it all).
    const QString& LastError() const { return lastError_; }
    // Whether the recorder answered the last request, and which recorder it was.
    const LinkAnswer& LastAnswer() const { return answer_; }
    // The recorder that just identified itself by its setup.
    void NoteRecorder(std::uint16_t serialNo);
    // The port, its device and the last answer in words, for the status line.
    QString StateText() const;
    // The summer-time table the link shifts the recorder's dates with.
    const SummerTimeTable& SummerTime() const { return summer_; }

    // ---- packets
    void SendChar(char c);
    void SendText(const QString& text);
    // Bytes typed by the user, sent as they are. Refused (false) while an operation
    // runs or a reply is awaited, since a stray byte inside an exchange would corrupt
    // it, and when the line is closed; nothing is kept to be sent later.
    bool SendRaw(const QByteArray& bytes);
    LinkResult ReceiveBlock();
    LinkResult ReceiveAck();
    LinkResult ReceiveAckWithin(int ticks);
    // Callers test TimedOut() (link_result::Timeout) and Overflowed() (IncorrectData);
    // without a reply, NoReplyResult() says why.
    void ReceiveText();
    QString ReplyText() const;
    const std::array<std::uint8_t, ReplyBufferSize>& ReplyBuffer() const { return buffer_; }
    RecorderBlock ReplyBlock() const;
    bool TimedOut() const { return timedOut_; }
    bool Overflowed() const { return overflow_; }
    // The code of the last wait that ended without its reply: Aborted on Cancel;
    // IncorrectTransfer when the reply began and broke off (a text line without its end, a
    // block that stopped after its start text or before it was whole); Rejected when the
    // recorder answered one byte that no such reply starts with; IncorrectData when it
    // answered other bytes; else Timeout (silence, a lost line). Stray "$" bytes (late
    // acknowledges) count as no answer.
    LinkResult NoReplyResult() const;
    static QString NextWord(QString& text);
    bool WaitForConnection();

    // ---- commands
    LinkResult ReadStatistics(MeasurementData& data);
    LinkResult ReadRecorderSetup(SettingTyp& setup);
    LinkResult SendRecorderSetup(const SettingTyp& setup);
    LinkResult ReadRecorderClock(DateTime& dateTime);
    LinkResult SetRecorderClock(DateTime dateTime);
    // Both announce recordedDataCleared when the recorder acknowledged.
    LinkResult ResetRecorder();
    LinkResult ClearRecordedData();
    LinkResult StartSingleMeasurement();

    // ---- transfers
    LinkResult ReadMeasurementData(SettingTyp& setup, MeasurementData& data);
    LinkResult ReadTimeHistoryMarkers(std::uint8_t& first, std::uint8_t& second);
    LinkResult ReadTimeHistoryList(TimeHistoryData& th);
    // Drives the meter unless the caller drives it over several time histories. Cancel
    // ends it with link_result::Aborted while a part is awaited or between two; once the
    // last part has arrived it is whole (Ok).
    LinkResult ReadTimeHistory(TimeHistoryData& th, int slot, bool showProgress = true);
    // Written through a temporary file: the file appears only when the dump is whole and
    // reads back as Import reads it. A whole dump that does not read back ends with the
    // code of what stops the import and is kept as UnreadableDumpPath(path).
    LinkResult DumpRecorderData(const QString& path);
    // Where the last dump was kept because it did not read back; empty when it was not.
    const QString& UnreadableDump() const { return unreadableDump_; }
    LinkResult ImportDumpFile(SettingTyp& setup, MeasurementData& data, const QString& path);

    // The request texts of the setting commands, as sent after their letter.
    static QString ClassLimitsParameter(ClassKind kind, const ClassLimits& limits);
    static QString TimingParameter(const SettingTyp& setup);
    QString DatesParameter(const SettingTyp& setup) const;
    static QString FilterParameter(double value);
    static QString ClockParameter(DateTime dateTime);

Q_SIGNALS:
    void busyChanged(bool busy);
    // Every chunk that arrives on the line, whether a receiver takes it or not.
    void bytesReceived(const QByteArray& bytes);
    // The recorder was cleared or reset: what was read of it before (the time-history
    // list) no longer describes it.
    void recordedDataCleared();
    // The port was opened or closed, or the recorder answered or did not (stateText).
    void stateChanged();

private:
    enum class Receiver { None, Ack, Text, Block };
    // What went wrong with one try of a read request; Text is a sentence without its stop.
    struct Fault {
        LinkResult Code = link_result::Ok;
        QString Text;
        bool Repeatable = false;
    };
    DateTime now() const;
    // The wait just ended; a cancelled one says nothing about the recorder.
    void noteAnswer();
    class Status;
    friend class Operation;
    friend class Status;

    void onReceived(const QByteArray& bytes);
    void onLost(const QString& reason);
    void feed(char c);
    void deliver(const char* bytes, qsizetype count);
    void arm(Receiver receiver);
    // Cancel ends a cancellable wait at once. A request that changes the recorder (each
    // one acknowledged) is waited for to its acknowledge or time-out all the same: what
    // the recorder was told cannot be taken back, and a setup is never cut in half.
    void wait(int ticks, bool cancellable);
    LinkResult receiveAck(int ticks, bool cancellable);

    // The request closed by CR, after what waits on the line was discarded.
    void sendRequest(const QString& command);
    // Before a read request is repeated: waits until the line has been quiet for as long
    // as a block may pause (the rest of a damaged reply may still be on its way), then
    // discards what came. False when Cancel ended the wait.
    bool settleLine();
    // One request and its reply. A block or text request only reads, and is repeated
    // when its reply came damaged; a text reply is confirmed by a second read.
    LinkResult blockRequest(const QString& command, RecorderBlock& block);
    LinkResult textRequest(const QString& command, QString& reply);
    LinkResult ackRequest(const QString& command, int ticks = -1);
    // Sends a read request until one try brings its reply whole, at most ReadTries times.
    LinkResult readRequest(const QString& command, Receiver receiver);
    Fault blockTry(const QString& command);
    Fault textTry(const QString& command);
    // What the last wait brought instead of the reply to `command`.
    Fault faultOfWait(const QString& command) const;
    // Tells the user and the traffic log that a read request is asked again, and why.
    void noteRepeat(const QString& text);
    LinkResult fail(LinkResult code, const QString& why);
    void progress(int step, int steps);
    std::optional<QString> correction(const QString& caption, const QString& prompt,
                                      const QString& received);
    LinkResult readClassLimits(const QString& command, ClassKind kind, ClassLimits& limits);
    LinkResult readFilter(const QString& command, std::uint16_t& value);
    LinkResult readMatrices(const SettingTyp& setup, MeasurementData& data);
    LinkResult dumpTo(class TextLineWriter& out);

    class UserGuard;
    // Every question to the user goes through the guard: a dialog that hands events to
    // the application (a modal progress dialog does) could start another operation.
    bool inUserCall_ = false;
    std::unique_ptr<LinkUser> guard_;
    LinkUser& user_;
    const SummerTimeTable& summer_;
    std::unique_ptr<ByteTransport> transport_;
    PortSettings port_;
    LinkTiming timing_;
    TrafficLog log_;
    bool admin_ = false;
    std::function<DateTime()> pcClock_;

    std::array<std::uint8_t, ReplyBufferSize> buffer_{};
    QByteArray packet_;
    Receiver receiver_ = Receiver::None;
    Receiver armed_ = Receiver::None; // the receiver of the last wait
    bool blockStarted_ = false;
    bool draining_ = false; // settleLine() waits for the line to go quiet
    bool arrived_ = false;
    bool timedOut_ = false;
    bool overflow_ = false;
    bool lost_ = false;
    bool cancelled_ = false;
    // Bytes the armed receiver took that are no reply (yet): before a block's start
    // text, or a text line without its end. What the recorder answered instead.
    QByteArray stray_;
    QEventLoop* loop_ = nullptr;
    QTimer* quiet_ = nullptr; // ends a block wait once the line is quiet after stray bytes
    QTimer* gap_ = nullptr;   // ends a block wait once a block under way stops
    int depth_ = 0;
    int meter_ = 0;
    QString lastError_;
    QString unreadableDump_;
    QString status_;
    LinkAnswer answer_;
};

} // namespace talvero
