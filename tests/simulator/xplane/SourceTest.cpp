// The X-Plane source against the fake X-Plane: its subscriptions, one served frame per whole
// frame however X-Plane splits it, nothing served twice, stalls, a placement, cut or foreign
// packets, X-Plane started after vrek-sim and gone mid-approach.
#include "simulator/xplane/XPlaneSource.h"
#include "tests/simulator/server/LoggedEvents.h"
#include "tests/simulator/xplane/FakeXPlane.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using simulator::ServedAircraft;
using simulator::SourceClock;
using simulator::xplane::XPlaneSetup;
using simulator::xplane::XPlaneSource;

// Has to match the number of datarefs the source subscribes to: the fixture waits for exactly this
// many, so another number uses up the whole wait and fails the counts below.
constexpr std::size_t kDatarefs = 26;

// Joins a source to a fake X-Plane on this machine, with a runway file and an event log of its
// own. The tests move both sides by hand: xp.Poll lets the fake read what the source sent, and
// Serve lets the source read what the fake sent.
struct Gateway {
    xptest::FakeXPlane xp;
    vrektest::LoggedEvents events;
    std::filesystem::path runways;
    std::unique_ptr<XPlaneSource> source;
    ServedAircraft served;

    // With running false no subscription is expected, so the wait is short and only gives one the
    // chance to show up.
    explicit Gateway(bool running = true) {
        xp.SetRunning(running);
        // The process id keeps test programs running side by side from sharing a file.
        runways = std::filesystem::temp_directory_path() /
                  ("xp-source-test-" + std::to_string(getpid()) + ".csv");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the source starts.
        std::ofstream(runways) << "PHNL,0081,21.325247,-157.940290,13,80.5,11281,111.70,0,9.5\n";
        XPlaneSetup setup;
        std::string error;
        setup.address = *simulator::xplane::ParseXPlaneAddress(
            "127.0.0.1:" + std::to_string(xp.port()), false, error);
        setup.runwaysPath = runways.string();
        source = std::make_unique<XPlaneSource>(events.Log(), setup);
        EXPECT_TRUE(source->Start(error)) << error;
        xp.Poll(running ? 5s : 200ms, [this] { return xp.Subscriptions().size() == kDatarefs; });
    }
    ~Gateway() {
        // The source goes before its runway file is removed, and while the fake and the event log
        // it uses still exist.
        source.reset();
        std::filesystem::remove(runways);
    }
    // Every event so far, one JSON object a line.
    std::string Events() {
        std::string text;
        for (const nlohmann::json& e : events.All()) {
            text += e.dump() + "\n";
        }
        return text;
    }
    // The frame loop's part: waits for the source's socket (at most 5 s while fewer than
    // `frames` are served), then advances every ready frame; the count served.
    int Serve(int frames, SourceClock::time_point at = SourceClock::now()) {
        // With frames at 0 the condition never holds, so the whole 100 ms pass and any frame
        // served late is still counted.
        return ServeUntil([&](int count) { return frames > 0 && count >= frames; },
                          frames > 0 ? 5s : 100ms, at);
    }
    // The same until `done` holds (at most `wait`); the count served.
    int ServeUntil(const std::function<bool(int served)>& done, std::chrono::milliseconds wait = 5s,
                   SourceClock::time_point at = SourceClock::now()) {
        int count = 0;
        auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until && !done(count)) {
            pollfd p{source->Wait(at).fd, POLLIN, 0};
            // Waits at most 50 ms at a time, so `done` is asked again even when no packet comes.
            poll(&p, 1, 50);
            // Takes every ready frame before `done` is asked again, so the count can pass the
            // number wanted and a surplus frame shows up in the result.
            while (source->FrameReady(at)) {
                // Advance can decline a frame, and then it is not counted as served.
                count += source->Advance(served, false) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST(XPlaneSource, SubscribesToEveryDatarefAtTheFrameRate) {
    Gateway g;
    ASSERT_EQ(g.xp.Subscriptions().size(), kDatarefs);
    for (const auto& [index, sub] : g.xp.Subscriptions()) {
        // A lower rate would give the source fewer than 60 frames a second to serve.
        EXPECT_GE(sub.frequency, 60) << sub.path;
    }
    EXPECT_EQ(g.xp.Subscriptions().at(0).path, "sim/flightmodel/position/latitude");
    EXPECT_NE(g.Events().find("\"event\":\"xplane\""), std::string::npos);
    // Ended, vrek-sim stops them, so X-Plane does not go on sending to a closed port.
    g.source.reset();
    g.xp.Poll(5s, [&g] { return g.xp.Subscriptions().empty(); });
    EXPECT_TRUE(g.xp.Subscriptions().empty());
}

TEST(XPlaneSource, OneServedFramePerFrameHoweverItIsSplit) {
    Gateway g;
    g.xp.Set("sim/flightmodel/position/latitude", 21.3F);
    g.xp.Set("sim/flightmodel/position/elevation", 304.8F);
    g.xp.Set("sim/flightmodel/position/theta", 2.0F);
    // The 26 values go out in one packet, in three (10, 10 and 6) or in 26. Each way must give one
    // served frame, neither one per packet nor none.
    for (std::size_t perPacket : {std::size_t{1000}, std::size_t{10}, std::size_t{1}}) {
        g.xp.SendFrame(perPacket);
        EXPECT_EQ(g.Serve(1), 1) << perPacket << " pairs a packet";
        EXPECT_EQ(g.Serve(0), 0) << "served twice, " << perPacket << " pairs a packet";
    }
    // The value travels as a 32-bit float, which holds 21.3 only to about a millionth, hence the
    // tolerance.
    EXPECT_NEAR(g.served.latitude, 21.3, 1e-5);
    EXPECT_NEAR(g.served.altitude, 1000.0, 1e-3);
    EXPECT_DOUBLE_EQ(g.served.pitch, -2.0);
    // Five frames wait in the socket before the source reads, and each must be served rather than
    // merged into the newest.
    for (int i = 0; i < 5; ++i) {
        g.xp.SendFrame();
    }
    EXPECT_EQ(g.Serve(5), 5);
    EXPECT_EQ(g.Serve(0), 0);
}

TEST(XPlaneSource, StallsWithoutAFrameAndTakesUpAnXPlaneStartedAgain) {
    Gateway g;
    g.xp.SendFrame();
    ASSERT_EQ(g.Serve(1), 1);
    // X-Plane quits mid-approach: nothing more comes.
    g.xp.SetRunning(false);
    // 600 ms is just past the 0.5 s without a frame that counts as a stall; it is passed as a
    // time, not slept.
    auto later = SourceClock::now() + 600ms;
    // FrameReady has to come before Stalled, since it is the call that tells the source how late
    // it is.
    EXPECT_FALSE(g.source->FrameReady(later));
    EXPECT_TRUE(g.source->Stalled());
    EXPECT_NE(g.Events().find("no frame from X-Plane for 0.5 s"), std::string::npos);
    // Started again, it knows no subscription until the source subscribes once more.
    g.xp.SetRunning(true);
    // No frame can be ready yet; the call is made so that the source, 1.1 s further on, subscribes
    // again. Poll then lets the fake take the subscriptions in.
    EXPECT_FALSE(g.source->FrameReady(later + 1100ms));
    g.xp.Poll(5s, [&g] { return g.xp.Subscriptions().size() == kDatarefs; });
    ASSERT_EQ(g.xp.Subscriptions().size(), kDatarefs);
    g.xp.SendFrame();
    // The time given moves on from the calls before; the default, the real time, would take the
    // source back to before the stall.
    EXPECT_EQ(g.Serve(1, later + 1200ms), 1);
    EXPECT_FALSE(g.source->Stalled());
    EXPECT_NE(g.Events().find("\"unstalled\""), std::string::npos);
}

TEST(XPlaneSource, XPlaneStartedAfterVrekSimIsTakenUp) {
    Gateway g(false);
    EXPECT_TRUE(g.xp.Subscriptions().empty());
    // The same 0.5 s limit applies before any first frame, but the event says "yet" instead of
    // reporting a lost stream.
    auto at = SourceClock::now() + 600ms;
    EXPECT_FALSE(g.source->FrameReady(at));
    EXPECT_NE(g.Events().find("no frame from X-Plane yet"), std::string::npos);
    g.xp.SetRunning(true);
    // Called for its effect, the repeated subscription; its result does not matter here.
    g.source->FrameReady(at + 1100ms);
    g.xp.Poll(5s, [&g] { return g.xp.Subscriptions().size() == kDatarefs; });
    g.xp.SendFrame();
    EXPECT_EQ(g.Serve(1, at + 1200ms), 1);
}

TEST(XPlaneSource, CutForeignOrNotANumberPacketsServeNothing) {
    Gateway g;
    // A reply well formed in length and tag, carrying index 0, the latitude, with a quiet NaN as
    // its value. That is why the latitude is checked at the end.
    std::string nan("RREF,", 5);
    for (std::uint32_t v : {0U, 0x7fc00000U}) {
        for (int i = 0; i < 4; ++i) {
            nan.push_back(static_cast<char>(v >> (8 * i)));
        }
    }
    // In turn: three bytes of an index, another packet kind, the NaN reply, and a packet shorter
    // than the tag. The explicit length 8 keeps the zero bytes of the first.
    for (const std::string& bad :
         {std::string("RREF,\1\0\0", 8), std::string("DATA*0123"), nan, std::string("RR")}) {
        g.xp.SendRaw(bad);
    }
    EXPECT_EQ(g.Serve(0), 0);
    EXPECT_NE(g.Events().find("\"xplane_bad_packet\""), std::string::npos);
    // A whole frame afterwards must still be served, so the bad packets left nothing behind that
    // blocks it.
    g.xp.SendFrame();
    EXPECT_EQ(g.Serve(1), 1);
    EXPECT_FALSE(std::isnan(g.served.latitude));
}

TEST(XPlaneSource, APlacementGoesAsPrelWithTheAttitudeAndTheRunwaysIls) {
    Gateway g;
    simulator::WrittenPlacement p;
    p.latitudeDeg = 21.28;
    p.longitudeDeg = -158.0;
    p.altitudeFt = 1500.0;
    p.pitchDeg = -3.0; // nose up
    p.bankDeg = 5.0;   // left wing down
    p.headingDeg = 81.0;
    p.airspeedKt = 140.0;
    g.source->Place(p);
    // Waits for the PREL and three DREFs, which carry the pitch, the bank and the NAV1 frequency.
    g.xp.Poll(5s, [&g] { return !g.xp.prels.empty() && g.xp.drefs.size() >= 3; });
    ASSERT_EQ(g.xp.prels.size(), 1U);
    const xptest::FakePrel& prel = g.xp.prels[0];
    EXPECT_EQ(prel.startType, 6);
    EXPECT_EQ(prel.aircraft, 0);
    EXPECT_DOUBLE_EQ(prel.latitudeDeg, 21.28);
    EXPECT_DOUBLE_EQ(prel.longitudeDeg, -158.0);
    // 1500 ft times 0.3048 is 457.2 m.
    EXPECT_NEAR(prel.elevationM, 457.2, 1e-9);
    EXPECT_DOUBLE_EQ(prel.headingTrueDeg, 81.0);
    // 140 kt is 72.02 m/s, and the factor for 1500 ft makes it 73.65. The tolerance of 0.3 is
    // small enough that the indicated speed, 1.6 lower, would fail.
    EXPECT_NEAR(prel.speedMs, 140.0 * 1852.0 / 3600.0 * 1.0226, 0.3) << "true, not indicated";
    // Pitch and bank change sign on the way out, the reverse of what MapFrame does on the way in.
    EXPECT_FLOAT_EQ(g.xp.Value("sim/flightmodel/position/theta"), 3.0F);
    EXPECT_FLOAT_EQ(g.xp.Value("sim/flightmodel/position/phi"), -5.0F);
    // The frequency comes from the runway line the fixture wrote, 111.70 MHz sent as 11170, in
    // steps of 10 kHz.
    EXPECT_FLOAT_EQ(g.xp.Value("sim/cockpit2/radios/actuators/nav1_frequency_hz"), 11170.0F);
    EXPECT_NE(g.Events().find("\"nav1_mhz\":\"111.70\""), std::string::npos);
}

TEST(XPlaneSource, APlacementNotTakenIsWrittenAgain) {
    Gateway g;
    simulator::WrittenPlacement p;
    p.latitudeDeg = 21.28;
    p.longitudeDeg = -158.0;
    p.altitudeFt = 1500.0;
    g.source->Place(p);
    g.xp.Poll(5s, [&g] { return g.xp.prels.size() == 1; });
    // X-Plane still shows the aircraft far away after more than a second.
    g.xp.Set("sim/flightmodel/position/latitude", 40.0F);
    // Place takes no time argument, so this wait has to be a real one.
    std::this_thread::sleep_for(1100ms);
    g.xp.SendFrame();
    // The source learns where the aircraft is from a served frame, so one must be served before a
    // second PREL can be expected.
    ASSERT_EQ(g.Serve(1), 1);
    g.xp.Poll(5s, [&g] { return g.xp.prels.size() == 2; });
    EXPECT_EQ(g.xp.prels.size(), 2U);
    // Shown there, it is written no more.
    g.xp.Set("sim/flightmodel/position/latitude", 21.28F);
    g.xp.Set("sim/flightmodel/position/longitude", -158.0F);
    std::this_thread::sleep_for(1100ms);
    g.xp.SendFrame();
    ASSERT_EQ(g.Serve(1), 1);
    // With no condition given, this leaves 200 ms for a third PREL to arrive, so the count below
    // means something.
    g.xp.Poll(200ms);
    EXPECT_EQ(g.xp.prels.size(), 2U);
}

TEST(XPlaneSource, TextsAreAlertsAndWeatherIsSaidNotAvailable) {
    Gateway g;
    g.source->ShowText("Touchdown 142 ft/min, 1210 ft past the threshold", 0.0);
    g.source->SetMetar("PHNL 021200Z 07012KT 9999 FEW030 27/18 Q1017");
    g.xp.Poll(5s, [&g] { return !g.xp.alerts.empty(); });
    ASSERT_EQ(g.xp.alerts.size(), 1U);
    EXPECT_EQ(g.xp.alerts[0][0], "Touchdown 142 ft/min, 1210 ft past the threshold");
    // A text of one line leaves the second line of the alert empty.
    EXPECT_EQ(g.xp.alerts[0][1], "");
    EXPECT_NE(g.Events().find("\"state\":\"not available\""), std::string::npos);
    EXPECT_EQ(g.xp.badPackets, 0);
}

// Paused, X-Plane still sends its frames: the aircraft stands, nothing is served, and the source
// says why until X-Plane runs again.
TEST(XPlaneSource, APausedXPlaneServesNothingAndSaysWhy) {
    Gateway g;
    g.xp.SendFrame();
    ASSERT_EQ(g.Serve(1), 1);
    EXPECT_FALSE(g.source->Stopped().has_value());
    g.xp.Set("sim/time/paused", 1.0F);
    g.xp.SendFrame();
    // Stops on the source's state instead of a frame count, and the 0 shows that the paused frame
    // was read without being served.
    EXPECT_EQ(g.ServeUntil([&g](int) { return g.source->Stopped().has_value(); }), 0);
    ASSERT_TRUE(g.source->Stopped().has_value());
    EXPECT_EQ(g.source->Stopped()->source, "xplane");
    EXPECT_EQ(g.source->Stopped()->reason, "X-Plane is paused");
    // Paused and stalled are kept apart: frames still come in, they are just not served.
    EXPECT_FALSE(g.source->Stalled());
    g.xp.Set("sim/time/paused", 0.0F);
    g.xp.SendFrame();
    EXPECT_EQ(g.Serve(1), 1);
    EXPECT_FALSE(g.source->Stopped().has_value());
}

// X-Plane is flown at its own controls: the pilot and control commands change nothing and say so.
TEST(XPlaneSource, ThePilotAndTheHandControlsAreRefusedWithTheReason) {
    Gateway g;
    std::string refusal;
    EXPECT_FALSE(g.source->SetPilotStyle("firm", refusal));
    EXPECT_NE(refusal.find("X-Plane is flown at its own controls"), std::string::npos) << refusal;
    // Cleared so that the next check cannot pass on the text of the first refusal.
    refusal.clear();
    EXPECT_FALSE(g.source->MoveHandControls({simulator::HandInput{}}, refusal));
    EXPECT_NE(refusal.find("X-Plane is flown at its own controls"), std::string::npos) << refusal;
}

} // namespace
