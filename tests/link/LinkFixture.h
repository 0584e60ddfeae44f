#pragma once

// A link talking to a simulated recorder in the same process, with scripted answers
// for the person in front of it and short ticks, so that silence is noticed quickly.

#include "PtyRecorderServer.h"
#include "RecorderSimulator.h"
#include "data/DateTimeText.h"
#include "data/SummerTime.h"
#include "link/LinkUser.h"
#include "link/RecorderLink.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
// Messages of failed checks show QStrings as text.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace talvero {

class ScriptedLinkUser : public LinkUser {
public:
    void showStatus(const QString& text) override { statuses << text; }
    void setProgress(int percent) override {
        progress << percent;
        if (cancelAtPercent >= 0 && percent >= cancelAtPercent) cancelled = true;
    }
    bool cancelRequested() override { return cancelled; }
    void noteRepeat(const QString& text) override { repeats << text; }
    void warn(const QString& text) override { warnings << text; }
    void inform(const QString& text) override { notes << text; }
    std::optional<QString> askText(const QString& caption, const QString& prompt,
                                   const QString& value) override {
        questions << QStringList{caption, prompt, value};
        if (answers.isEmpty()) return std::nullopt;
        return answers.takeFirst();
    }

    QStringList statuses, warnings, notes, repeats;
    QList<QStringList> questions;
    QStringList answers; // given to askText in turn; none left: dismissed
    QList<int> progress;
    int cancelAtPercent = -1; // Cancel pressed once the meter shows this much
    bool cancelled = false;
};

class LinkTest : public testing::Test {
protected:
    explicit LinkTest(RecorderState state = DemoRecorder()) : simulator(std::move(state)) {}

    void SetUp() override {
        link.SetTiming({2.0, 100}); // ticks of 2 ms: an acknowledge waits 18 ms, a block 200 ms
        connectLink();
    }
    void TearDown() override {}

    void connectLink() {
        link.SetTransport(ConnectInProcess(simulator));
        ASSERT_TRUE(link.OpenPort());
    }
    void useSummerTime() {
        summer.read(QStringLiteral("SZ.TXT"), "2003:30.03/02:00-26.10/03:00\r\n");
        simulator.setSummerTime(summer);
    }
    int requestsNamed(const QString& prefix) const {
        int n = 0;
        for (const QString& r : simulator.requests())
            n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }

    SummerTimeTable summer;
    RecorderSimulator simulator;
    ScriptedLinkUser user;
    RecorderLink link{user, summer};
};

inline DateTime At(int y, int mo, int d, int h, int mi = 0) {
    return *DateTimeFromFields(y, mo, d, h, mi);
}

// The recorded part of a measurement, without the evaluation fields.
inline void ExpectSameRecordedPart(const MeasurementData& a, const MeasurementData& b) {
    EXPECT_EQ(a.PV, b.PV);
    EXPECT_EQ(a.RF, b.RF);
    EXPECT_EQ(a.WindCounts, b.WindCounts);
    EXPECT_EQ(a.TemprCounts, b.TemprCounts);
    EXPECT_EQ(a.MeasCount, b.MeasCount);
    EXPECT_DOUBLE_EQ(a.FirstMeas, b.FirstMeas);
    EXPECT_DOUBLE_EQ(a.LastMeas, b.LastMeas);
}

} // namespace talvero
