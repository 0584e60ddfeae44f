#pragma once

// The subspan recorder QM560-ZK3 on the simulated line. It answers the statistics,
// clock, time-history, reset, clear and single-measurement requests as the first model
// does, and its own setup requests, setting commands, null balance, default command and
// two-dimensional peak-valley matrix ("xp"+i is frequency class i+1). The faults of the
// first model hold for it too.

#include "RecorderSimulator.h"
#include "edition_zk3/Zk3Records.h"

namespace talvero {

struct Zk3RecorderState {
    zk3::SettingTyp Setup; // program-side values; dates as the program shows them
    zk3::PVMatrix PV{};    // cycle counts as the program stores them (not doubled)
};

struct Zk3RecorderShape {
    int AmplitudeClasses = 10;
    int FrequencyClasses = 8;
};

// Rising limits that the recorder's codes hold exactly, and counts in every class.
Zk3RecorderState Zk3DemoRecorder(const Zk3RecorderShape& shape = {});
// Statistics, clock and time histories of a recorder that has them.
RecorderState Zk3CommonState();

class Zk3RecorderSimulator : public RecorderSimulator {
public:
    explicit Zk3RecorderSimulator(Zk3RecorderState zk3 = Zk3DemoRecorder(),
                                  RecorderState common = Zk3CommonState());

    Zk3RecorderState& zk3State() { return zk3_; }

    // The text that saves the settings as default ("S" unless told otherwise).
    void setDefaultCommand(const QString& command) { defaultCommand_ = command; }
    // How often the settings were saved as default, and the last setup so saved.
    int defaultsSaved() const { return defaultsSaved_; }
    const zk3::SettingTyp& defaultSetup() const { return defaultSetup_; }
    int nullBalances() const { return nullBalances_; }

protected:
    QByteArray answer(const QString& request) override;

private:
    QByteArray answerSetting(QChar letter, const QString& data);

    Zk3RecorderState zk3_;
    QString defaultCommand_ = QStringLiteral("S");
    zk3::SettingTyp defaultSetup_;
    int defaultsSaved_ = 0;
    int nullBalances_ = 0;
};

} // namespace talvero
