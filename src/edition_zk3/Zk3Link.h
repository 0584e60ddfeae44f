#pragma once

// The second program's side of the recorder protocol. The QM560-ZK3 speaks the framing,
// statistics, time-history, clock, reset, clear and single-measurement commands of the
// first recorder, which stay on the shared RecorderLink (link()). What differs is here:
// its setup requests with their unit codes and low-pass filter, a measurement transfer
// that brings only the peak-valley matrix, the null balance, and saving the recorder's
// settings as its default.

#include "data/LinkResult.h"
#include "edition_zk3/Zk3Records.h"

#include <QString>

namespace talvero {
class RecorderLink;
}

namespace talvero::zk3 {

inline constexpr char DefaultSetDefaultCommand[] = "S";

class Zk3Link {
public:
    explicit Zk3Link(RecorderLink& link);

    RecorderLink& link() { return link_; }

    // The text that makes the current settings the recorder's default.
    const QString& SetDefaultCommand() const { return setDefaultCommand_; }
    void setSetDefaultCommand(const QString& command) { setDefaultCommand_ = command; }

    // Z G H Q L b j k O. The first failure ends the read: Timeout for a missing reply,
    // IncorrectData for a word that is no number where one is needed; the steps before
    // keep what they set. A setup code that is no code raises ConvertError.
    LinkResult ReadRecorderSetup(SettingTyp& setup);
    // A B P K c N s l, on a copy of the setup; the first failure ends the send. With
    // `asDefault` the default command follows, only when every setting was taken.
    LinkResult SendRecorderSetup(const SettingTyp& setup, bool asDefault);
    // Statistics (NoRecordedData when the recorder holds no measurement), the setup, then
    // one "xp" block per frequency class, into cleared records. Cancel between two blocks
    // ends it with link_result::Aborted.
    LinkResult ReadMeasurementData(SettingTyp& setup, MeasurementData& data);
    LinkResult NullBalance();
    // Every character of SetDefaultCommand, then CR.
    LinkResult SaveSettingsAsDefault();

private:
    LinkResult readMatrix(const SettingTyp& setup, MeasurementData& data);

    RecorderLink& link_;
    QString setDefaultCommand_ = QString::fromLatin1(DefaultSetDefaultCommand);
};

} // namespace talvero::zk3
