#include "link/RecorderLink.h"

#include "data/DateTimeText.h"
#include "data/FileAccess.h"
#include "data/VisibleText.h"
#include "link/ByteTransport.h"
#include "link/Crc16.h"
#include "link/LinkOperation.h"
#include "link/LinkUser.h"
#include "link/SerialTransport.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace talvero {

Q_LOGGING_CATEGORY(LinkLog, "talvero.link", QtInfoMsg)

namespace {
// How often a wait looks at Cancel (the progress dialog's button, Ctrl+C on a terminal).
constexpr int CancelPollMs = 50;

// What the recorder answered when its bytes are no reply, without the late acknowledges
// ("$") a purge can miss.
QByteArray AnswerIn(QByteArray stray) {
    stray.replace("$", "");
    return stray;
}

// A byte a text reply may begin with: its first number, a blank, or the end of an empty
// line. Any other single byte answered to a text request is the recorder's rejection.
bool StartsText(char c) {
    return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.' || c == '\r';
}

// The first bytes of a block's start text, in either case.
bool StartsBlock(const QByteArray& bytes) {
    return !bytes.isEmpty() && bytes.size() < 4 &&
           QByteArrayLiteral("BODP").startsWith(bytes.toUpper());
}

QString Bytes(qsizetype n) {
    return n == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(n);
}

// The faults of every try of one request, as one sentence: each named in turn, the
// same one once with how often it came.
QString TriesText(const QStringList& faults) {
    if (faults.size() == 1) return faults[0] + QLatin1Char('.');
    const QString times = QStringLiteral(" (asked %1 times).").arg(faults.size());
    if (faults.count(faults[0]) == faults.size()) return faults[0] + times;
    QString text = faults[0];
    for (qsizetype i = 1; i < faults.size(); ++i) {
        QString next = faults[i];
        next[0] = next[0].toLower();
        text += QStringLiteral("; then ") + next;
    }
    return text + times;
}
} // namespace

class RecorderLink::UserGuard : public LinkUser {
public:
    UserGuard(bool& inCall, LinkUser& user) : inCall_(inCall), user_(user) {}

private:
    template <typename F> auto call(F&& f) {
        const bool outer = std::exchange(inCall_, true);
        struct Restore {
            bool& flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{inCall_, outer};
        return f();
    }

public:
    void showStatus(const QString& text) override {
        call([&] { user_.showStatus(text); });
    }
    void setProgress(int percent) override {
        call([&] { user_.setProgress(percent); });
    }
    void noteRepeat(const QString& text) override {
        call([&] { user_.noteRepeat(text); });
    }
    bool cancelRequested() override {
        return call([&] { return user_.cancelRequested(); });
    }
    void warn(const QString& text) override {
        call([&] { user_.warn(text); });
    }
    void inform(const QString& text) override {
        call([&] { user_.inform(text); });
    }
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value) override {
        return call([&] { return user_.askText(caption, prompt, value); });
    }

private:
    bool& inCall_;
    LinkUser& user_;
};

RecorderLink::RecorderLink(LinkUser& user, const SummerTimeTable& summerTime, QObject* parent)
    : QObject(parent), guard_(std::make_unique<UserGuard>(inUserCall_, user)), user_(*guard_),
      summer_(summerTime) {}

RecorderLink::~RecorderLink() = default;

int RecorderLink::LoadPortSettings(QSettings& settings) {
    port_ = ReadPortSettings(settings);
    if (!port_.TrafficLogPath.isEmpty()) {
        QString error;
        if (!OpenTrafficLog(port_.TrafficLogPath, error))
            qCWarning(LinkLog) << "traffic log" << port_.TrafficLogPath << error;
    }
    return port_.Number;
}

void RecorderLink::SetPortNumber(int number, QSettings& settings) {
    port_.Number = number;
    port_.Device = DeviceOverride(settings, number);
    WritePortNumber(settings, number);
}

void RecorderLink::SetTransport(std::unique_ptr<ByteTransport> transport) {
    transport_ = std::move(transport);
    if (!transport_) return;
    connect(transport_.get(), &ByteTransport::received, this, &RecorderLink::onReceived);
    connect(transport_.get(), &ByteTransport::lost, this, &RecorderLink::onLost);
}

bool RecorderLink::OpenPort() {
    if (!transport_) {
        const QString device = port_.Device.isEmpty()
                                   ? DeviceForPort(port_.Number, SerialDevicesPresent())
                                   : port_.Device;
        SetTransport(std::make_unique<SerialTransport>(device));
    }
    QString error;
    if (transport_->name().isEmpty() || !transport_->open(error)) {
        transport_->close();
        lastError_ = transport_->name().isEmpty()
                         ? QStringLiteral("No serial device for port %1.").arg(port_.Number)
                         : QStringLiteral("%1: %2").arg(transport_->name(), error);
        log_.note(QStringLiteral("cannot open: ") + lastError_);
        // A device this user may not open: what to do about it, below the usual words.
        const auto* serial = qobject_cast<SerialTransport*>(transport_.get());
        const QString advice = serial ? serial->openAdvice() : QString();
        user_.warn(
            QStringLiteral("Cannot open serial interface COM%1\rUse Edit/serial interface to "
                           "select a proper interface")
                .arg(port_.Number) +
            (advice.isEmpty() ? QString() : QStringLiteral("\r\r") + advice));
        // A port chosen anew later opens its own device.
        if (qobject_cast<SerialTransport*>(transport_.get()) && port_.Device.isEmpty())
            transport_.reset();
        Q_EMIT stateChanged();
        return false;
    }
    log_.note(QStringLiteral("opened ") + transport_->name());
    Q_EMIT stateChanged();
    return true;
}

void RecorderLink::ClosePort() {
    if (transport_) transport_->close();
    // The next OpenPort looks up the device of the port number again.
    if (qobject_cast<SerialTransport*>(transport_.get())) transport_.reset();
    Q_EMIT stateChanged();
}

bool RecorderLink::IsOpen() const {
    return transport_ && transport_->isOpen();
}

bool RecorderLink::OpenTrafficLog(const QString& path, QString& error) {
    return log_.open(path, error);
}

// ---- packets

void RecorderLink::SendChar(char c) {
    SendText(QString(QLatin1Char(c)));
}

void RecorderLink::SendText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    log_.sent(bytes);
    if (!transport_ || !transport_->write(bytes))
        qCDebug(LinkLog) << "not sent, the line is closed:" << bytes;
}

bool RecorderLink::SendRaw(const QByteArray& bytes) {
    if (Busy() || loop_ || !IsOpen()) return false;
    log_.sent(bytes);
    return transport_->write(bytes);
}

void RecorderLink::arm(Receiver receiver) {
    arrived_ = false;
    timedOut_ = false;
    overflow_ = false;
    lost_ = false;
    cancelled_ = false;
    stray_.clear();
    packet_.clear();
    blockStarted_ = false;
    receiver_ = receiver;
    armed_ = receiver;
}

void RecorderLink::wait(int ticks, bool cancellable) {
    if (!IsOpen()) {
        // Nothing can come on a closed line: no need to sit out the time-out.
        timedOut_ = true;
        if (lastError_.isEmpty()) lastError_ = QStringLiteral("The serial interface is not open.");
    }
    if (arrived_ || timedOut_) {
        receiver_ = Receiver::None;
        noteAnswer();
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, [this, &loop] {
        timedOut_ = true;
        loop.quit();
    });
    timer.start(static_cast<int>(std::ceil(ticks * timing_.TickMs)));
    // Cancel ends the wait itself, not only the transfer between two requests: a silent
    // recorder would keep the user waiting for the whole time-out.
    QTimer cancelPoll;
    connect(&cancelPoll, &QTimer::timeout, &loop, [this, &loop] {
        if (!user_.cancelRequested()) return;
        cancelled_ = true;
        loop.quit();
    });
    if (cancellable) cancelPoll.start(CancelPollMs);
    // A block request answered with something else (a rejection): once the line has
    // been quiet for the text receiver's time-out, no block follows.
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(static_cast<int>(std::ceil(port_.TimeoutTicks * timing_.TickMs)));
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A block that began and then stops is cut off: the recorder sends a block in one go,
    // and what is missing will not come in the two minutes a block may take to begin.
    QTimer gap;
    gap.setSingleShot(true);
    gap.setInterval(static_cast<int>(std::ceil(timing_.BlockGapTicks * timing_.TickMs)));
    connect(&gap, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet_ = &quiet;
    gap_ = &gap;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    quiet_ = nullptr;
    gap_ = nullptr;
    receiver_ = Receiver::None;
    noteAnswer();
}

bool RecorderLink::settleLine() {
    if (transport_) transport_->purge();
    if (!IsOpen()) return true;
    // As long as a block may pause before it counts as cut off: a reply held up part way
    // must not run into the repeated request's.
    const int quietMs = static_cast<int>(
        std::ceil(std::max(port_.TimeoutTicks, timing_.BlockGapTicks) * timing_.TickMs));
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(quietMs);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A line that never goes quiet is given up on; the next try says what it brings.
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(4 * quietMs);
    bool cancelled = false;
    QTimer cancelPoll;
    connect(&cancelPoll, &QTimer::timeout, &loop, [this, &loop, &cancelled] {
        if (!user_.cancelRequested()) return;
        cancelled = true;
        loop.quit();
    });
    cancelPoll.start(CancelPollMs);
    quiet.start();
    draining_ = true;
    quiet_ = &quiet;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
    quiet_ = nullptr;
    draining_ = false;
    if (transport_) transport_->purge();
    return !cancelled;
}

DateTime RecorderLink::now() const {
    return pcClock_ ? pcClock_() : CurrentWallTime();
}

void RecorderLink::noteAnswer() {
    if (cancelled_) return;
    answer_.Asked = true;
    // Bytes that were no reply still show a recorder at the other end.
    answer_.Answered = arrived_ || !AnswerIn(stray_).isEmpty();
    answer_.When = now();
    Q_EMIT stateChanged();
}

void RecorderLink::NoteRecorder(std::uint16_t serialNo) {
    answer_.SerialNo = serialNo;
    Q_EMIT stateChanged();
}

QString RecorderLink::StateText() const {
    return LinkStateText(port_.Number, transport_ ? transport_->name() : QString(), IsOpen(),
                         answer_, now());
}

void RecorderLink::onReceived(const QByteArray& bytes) {
    log_.received(bytes);
    Q_EMIT bytesReceived(bytes);
    if (draining_) {
        // The rest of a damaged reply: discarded once the line is quiet again.
        if (quiet_) quiet_->start();
        return;
    }
    for (const char c : bytes) {
        if (receiver_ == Receiver::None) return; // a receiver takes one packet, then rests
        feed(c);
    }
    if (!quiet_) return;
    if (receiver_ == Receiver::Block && !blockStarted_ && !AnswerIn(stray_).isEmpty())
        quiet_->start();
    else
        quiet_->stop();
    // A block under way takes its own time, as long as its bytes keep coming.
    if (gap_ && receiver_ == Receiver::Block && blockStarted_) gap_->start();
}

void RecorderLink::feed(char c) {
    switch (receiver_) {
    case Receiver::None:
        return;
    case Receiver::Ack:
        deliver(&c, 1);
        return;
    case Receiver::Text:
        packet_.append(c);
        if (stray_.size() < 64) stray_.append(c);
        if (packet_.endsWith("\r$")) {
            deliver(packet_.constData(), packet_.size() - 2);
        } else if (packet_.size() - (c == '\r' ? 1 : 0) > ReplyBufferSize - 1) {
            // The buffer keeps 511 bytes and its closing zero; a longer reply is refused
            // rather than written past it.
            overflow_ = true;
            buffer_.fill(0);
            arrived_ = true;
            receiver_ = Receiver::None;
            if (loop_) loop_->quit();
        }
        return;
    case Receiver::Block:
        packet_.append(c);
        if (!blockStarted_) {
            if (stray_.size() < 64) stray_.append(c);
            if (packet_.size() > 4) packet_.remove(0, packet_.size() - 4);
            if (packet_.size() == 4 && packet_.toUpper() == "BODP") blockStarted_ = true;
            return;
        }
        if (packet_.size() == RecorderBlockSize) deliver(packet_.constData(), packet_.size());
        return;
    }
}

void RecorderLink::deliver(const char* bytes, qsizetype count) {
    buffer_.fill(0);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes), count, buffer_.begin());
    arrived_ = true;
    receiver_ = Receiver::None;
    if (loop_) loop_->quit();
}

void RecorderLink::onLost(const QString& reason) {
    lastError_ = QStringLiteral("The line to the recorder was lost (%1).").arg(reason);
    log_.note(lastError_);
    timedOut_ = true;
    lost_ = true;
    receiver_ = Receiver::None;
    if (loop_) loop_->quit();
}

LinkResult RecorderLink::NoReplyResult() const {
    return faultOfWait(QString()).Code;
}

RecorderLink::Fault RecorderLink::faultOfWait(const QString& command) const {
    const bool block = armed_ == Receiver::Block;
    if (cancelled_)
        return {link_result::Aborted,
                QStringLiteral("Cancelled while waiting for the reply to \"%1\"").arg(command)};
    // What was on the line when it was lost is no answer; the loss says it all.
    if (lost_)
        return {link_result::Timeout,
                lastError_.chopped(lastError_.endsWith(QLatin1Char('.')) ? 1 : 0)};
    // A repeat on a line that is gone would only fail again at once.
    const bool open = IsOpen();
    const auto brokeOff = [&](qsizetype n) {
        return Fault{
            link_result::IncorrectTransfer,
            QStringLiteral("The reply to \"%1\" broke off after %2").arg(command, Bytes(n)), open};
    };
    if (block && blockStarted_) return brokeOff(packet_.size());
    const QByteArray answer = AnswerIn(stray_);
    if (answer.isEmpty()) {
        // Silence: a text line is asked again after its short wait; a block that has not
        // begun in its two minutes is no damaged reply but a recorder that is not there.
        if (block)
            return {link_result::Timeout, QStringLiteral("No block came for \"%1\"").arg(command)};
        return {link_result::Timeout, QStringLiteral("No reply came for \"%1\"").arg(command),
                open && armed_ == Receiver::Text};
    }
    const QString answered = QStringLiteral("\"%1\"").arg(VisibleText(QString::fromLatin1(stray_)));
    const QString expected = block ? QStringLiteral("a block") : QStringLiteral("a text line");
    if (block ? StartsBlock(answer) : (answer.size() > 1 || StartsText(answer[0])))
        return brokeOff(block ? answer.size() : AnswerIn(packet_).size());
    // One byte that no such reply begins with: the recorder's answer to what it will not do.
    if (answer.size() == 1)
        return {link_result::Rejected,
                QStringLiteral("The recorder rejected \"%1\" (it answered %2 instead of %3)")
                    .arg(command, answered, expected)};
    return {link_result::IncorrectData,
            QStringLiteral("The recorder answered %1 to \"%2\" instead of %3")
                .arg(answered, command, expected),
            open};
}

LinkResult RecorderLink::ReceiveBlock() {
    arm(Receiver::Block);
    wait(timing_.BlockTimeoutTicks, true);
    if (!arrived_) return NoReplyResult();
    if (!BlockCrcMatches(ReplyBlock())) return link_result::IncorrectTransfer;
    return link_result::Ok;
}

LinkResult RecorderLink::ReceiveAck() {
    return ReceiveAckWithin(port_.TimeoutTicks);
}

LinkResult RecorderLink::ReceiveAckWithin(int ticks) {
    return receiveAck(ticks, false);
}

LinkResult RecorderLink::receiveAck(int ticks, bool cancellable) {
    arm(Receiver::Ack);
    wait(ticks, cancellable);
    if (!arrived_) return NoReplyResult();
    return buffer_[0] == Acknowledge ? link_result::Ok : link_result::Rejected;
}

void RecorderLink::ReceiveText() {
    arm(Receiver::Text);
    wait(port_.TimeoutTicks, true);
}

QString RecorderLink::ReplyText() const {
    const auto* start = reinterpret_cast<const char*>(buffer_.data());
    return QString::fromLatin1(start, qstrnlen(start, ReplyBufferSize));
}

RecorderBlock RecorderLink::ReplyBlock() const {
    RecorderBlock block{};
    std::copy_n(buffer_.begin(), RecorderBlockSize, block.begin());
    return block;
}

QString RecorderLink::NextWord(QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].unicode() <= 32)
        ++start;
    text.remove(0, start);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0) return std::exchange(text, QString());
    const QString word = text.left(blank);
    text.remove(0, blank);
    return word;
}

bool RecorderLink::WaitForConnection() {
    Operation op(*this);
    if (!op) return false;
    Status status(*this, QStringLiteral("Waiting for connection..."));
    bool answered = false;
    for (int probe = 0; probe < 6 && !answered; ++probe) {
        sendRequest(QString());
        const LinkResult result = receiveAck(port_.TimeoutTicks, true); // a probe changes nothing
        if (result == link_result::Aborted) {
            fail(result, QStringLiteral("Cancelled while waiting for the recorder."));
            break;
        }
        answered = result == link_result::Ok;
    }
    if (!answered && lastError_.isEmpty())
        lastError_ = QStringLiteral("The recorder did not answer six probes.");
    return answered;
}

// ---- one request and its reply

LinkResult RecorderLink::fail(LinkResult code, const QString& why) {
    if (lastError_.isEmpty()) lastError_ = why;
    log_.note(QStringLiteral("result %1: %2").arg(code).arg(lastError_));
    return code;
}

void RecorderLink::sendRequest(const QString& command) {
    if (transport_) transport_->purge();
    SendText(command + QLatin1Char('\r'));
}

void RecorderLink::noteRepeat(const QString& text) {
    log_.note(text);
    user_.noteRepeat(text);
}

RecorderLink::Fault RecorderLink::blockTry(const QString& command) {
    if (ReceiveBlock() == link_result::Ok) return {};
    if (arrived_)
        return {link_result::IncorrectTransfer,
                QStringLiteral("The block of \"%1\" has a wrong CRC").arg(command), true};
    return faultOfWait(command);
}

RecorderLink::Fault RecorderLink::textTry(const QString& command) {
    ReceiveText();
    if (overflow_)
        return {link_result::IncorrectData,
                QStringLiteral("The reply to \"%1\" is longer than %2 bytes")
                    .arg(command)
                    .arg(ReplyBufferSize - 1),
                IsOpen()};
    if (!arrived_) return faultOfWait(command);
    return {};
}

LinkResult RecorderLink::readRequest(const QString& command, Receiver receiver) {
    QStringList faults;
    for (int attempt = 1;; ++attempt) {
        if (attempt > 1 && !settleLine())
            return fail(
                link_result::Aborted,
                QStringLiteral("Cancelled while waiting for the reply to \"%1\".").arg(command));
        sendRequest(command);
        const Fault fault = receiver == Receiver::Block ? blockTry(command) : textTry(command);
        if (fault.Code == link_result::Ok) return link_result::Ok;
        faults << fault.Text;
        if (!fault.Repeatable || attempt == ReadTries) return fail(fault.Code, TriesText(faults));
        noteRepeat(QStringLiteral("\"%1\" asked again (try %2 of %3): %4.")
                       .arg(command)
                       .arg(attempt + 1)
                       .arg(ReadTries)
                       .arg(fault.Text));
    }
}

LinkResult RecorderLink::blockRequest(const QString& command, RecorderBlock& block) {
    if (const LinkResult r = readRequest(command, Receiver::Block)) return r;
    block = ReplyBlock();
    return link_result::Ok;
}

LinkResult RecorderLink::textRequest(const QString& command, QString& reply) {
    // A text line carries no checksum: a digit turned into another would pass for the
    // recorder's own. It is used when two reads agree; a third decides between two.
    QStringList replies;
    for (int read = 1; read <= 3; ++read) {
        if (const LinkResult r = readRequest(command, Receiver::Text)) return r;
        const QString text = ReplyText();
        if (replies.contains(text)) {
            reply = text;
            return link_result::Ok;
        }
        replies << text;
        if (replies.size() == 2)
            noteRepeat(QStringLiteral("\"%1\" asked again: its two replies differ.").arg(command));
    }
    QStringList shown;
    for (const QString& text : replies)
        shown << QStringLiteral("\"%1\"").arg(VisibleText(QuotedPiece(text)));
    return fail(link_result::IncorrectData,
                QStringLiteral("The line garbles the recorder's answers: three replies to \"%1\" "
                               "differ (%2).")
                    .arg(command, shown.join(QStringLiteral(", "))));
}

LinkResult RecorderLink::ackRequest(const QString& command, int ticks) {
    // Never repeated: the recorder may have done what it was told although its
    // acknowledge was lost.
    sendRequest(command);
    const LinkResult result = ticks < 0 ? ReceiveAck() : ReceiveAckWithin(ticks);
    if (result == link_result::Rejected)
        return fail(result, QStringLiteral("The recorder rejected \"%1\".").arg(command.left(2)));
    if (result == link_result::Aborted)
        return fail(result, QStringLiteral("Cancelled while waiting for the reply to \"%1\".")
                                .arg(command.left(2)));
    if (result != link_result::Ok)
        return fail(result, QStringLiteral("\"%1\" was not acknowledged.").arg(command.left(2)));
    return link_result::Ok;
}

void RecorderLink::progress(int step, int steps) {
    if (steps <= 0) return;
    const int percent = static_cast<int>(nearest((step + 1) * 100.0 / steps));
    if (percent <= meter_) return;
    meter_ = std::min(percent, 100);
    user_.setProgress(meter_);
}

std::optional<QString> RecorderLink::correction(const QString& caption, const QString& prompt,
                                                const QString& received) {
    if (!admin_) return std::nullopt;
    return user_.askText(caption, prompt, received);
}

} // namespace talvero
