#pragma once

// A second-program link talking to a simulated QM560-ZK3 in the same process, with
// scripted answers and short ticks (see the first program's link fixture).

#include "LinkFixture.h"
#include "Zk3RecorderSimulator.h"
#include "edition_zk3/Zk3Link.h"

namespace talvero {

class Zk3LinkTest : public testing::Test {
protected:
    explicit Zk3LinkTest(Zk3RecorderState state = Zk3DemoRecorder())
        : simulator(std::move(state)) {}

    void SetUp() override {
        link.SetTiming({2.0, 100});
        link.SetTransport(ConnectInProcess(simulator));
        ASSERT_TRUE(link.OpenPort());
    }
    void useSummerTime() {
        summer.read(QStringLiteral("SZ.TXT"), "2003:30.03/02:00-26.10/03:00\r\n");
        simulator.setSummerTime(summer);
    }
    // The requests, without the connection probes.
    QStringList requests() const {
        QStringList r = simulator.requests();
        r.removeAll(QString());
        return r;
    }
    QStringList requestsStartingWith(const QString& prefix) const {
        QStringList r;
        for (const QString& request : simulator.requests())
            if (request.startsWith(prefix)) r << request;
        return r;
    }

    SummerTimeTable summer;
    Zk3RecorderSimulator simulator;
    ScriptedLinkUser user;
    RecorderLink link{user, summer};
    zk3::Zk3Link zk3{link};
};

} // namespace talvero
