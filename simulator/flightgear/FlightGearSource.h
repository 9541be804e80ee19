// The aircraft source that is a running FlightGear: each line of fgfs's generic output is one
// rendered frame and serves one frame (none twice, none skipped); without a line for 0.5 s the
// source is stalled and serves nothing until lines come again. While fgfs's flight model does
// not run (fgfs paused, or its clock standing still) it is paused and serves nothing. What clients
// write goes to fgfs's props server. It reports what it sees of fgfs (props connected or lost,
// stalled, flowing again) as events, and never ends because fgfs did.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/flight/PilotStyle.h"
#include "simulator/flight/Scenery.h"
#include "simulator/flightgear/Pilot.h"
#include "simulator/flightgear/PropsClient.h"
#include "simulator/flightgear/StreamSample.h"
#include "simulator/flightgear/StreamSocket.h"
#include "simulator/flightgear/Writes.h"

#include <mutex>
#include <optional>
#include <vector>

namespace simulator::flightgear {

struct GatewaySetup {
    std::uint16_t propsPort = 0;
    std::uint16_t streamPort = 0;
    std::string runwaysPath = "r4.csv";      // for the ILS of a placement's runway
    std::optional<flight::PilotStyle> pilot; // none: a person flies
};

class FlightGearSource final : public AircraftSource {
public:
    FlightGearSource(EventLog& log, const GatewaySetup& setup);

    // Binds the stream's port; false with `error` set when it cannot.
    bool Start(std::string& error);

    FrameWait Wait(SourceClock::time_point now) const override;
    bool FrameReady(SourceClock::time_point now) override;
    bool Advance(ServedAircraft& served) override;
    std::int64_t ClockMs() const override { return clockMs_; }

    void Place(const Placement& placement) override;
    void SetMetar(const std::string& metar) override;
    void ShowText(const std::string& text, double seconds) override;
    std::vector<std::string> TakeInputEvents() override;

    void SetPaused(bool paused) override;
    bool Paused() const override { return paused_; }
    bool Stalled() const override { return stalled_; }
    SourceView View() const override;

    // The last sample taken, in FlightGear's terms: for the pilot program.
    const std::optional<StreamSample>& LastSample() const { return last_; }
    PropsClient& Props() { return props_; }

private:
    void TakeLines(SourceClock::time_point now);
    void ReportStream(SourceClock::time_point now);
    void PollProps(SourceClock::time_point now);
    bool FlightModelRan(const StreamSample& s);
    void CountHotKey(const StreamSample& s);
    void UpdateView(const ServedAircraft& served);
    const flight::Threshold* RunwayOf(const Placement& p) const;
    void FlyPilot(const StreamSample& s);
    void SayPilotPhase();
    void PlaceAgainIfNotTaken(const StreamSample& s);

    EventLog& log_;
    GatewaySetup setup_;
    PropsClient props_;
    StreamSocket stream_;
    flight::Scenery scenery_;
    std::optional<FlightGearPilot> pilot_;
    FgPilotPhase saidPhase_ = FgPilotPhase::Waiting;
    // A placement fgfs has not shown yet: it drops position writes while it settles after its
    // start, so they are written again until a sample shows the aircraft there.
    struct PendingPlacement {
        std::vector<PropertyWrite> writes;
        flight::GeoPosition at;
        SourceClock::time_point lastSent;
        int sent = 1;
    };
    std::optional<PendingPlacement> placing_;
    std::vector<StreamSample> pending_; // taken, served from nextPending_ on
    std::size_t nextPending_ = 0;
    std::optional<StreamSample> last_;
    SourceClock::time_point lastLine_;
    bool stalled_ = false;
    bool paused_ = false; // by a command
    bool frozen_ = false; // fgfs's flight model does not run
    int stillLines_ = 0;  // lines in a row whose flight-model clock has not moved
    std::optional<std::int64_t> hotKeyCount_;
    std::vector<std::string> inputs_;
    long textSerial_ = 0;
    long engineSerial_ = 0;
    std::uint64_t badLines_ = 0;
    SourceClock::time_point takenAt_;
    std::uint64_t droppedSaid_ = 0;
    SourceClock::time_point droppedSaidAt_;
    std::int64_t clockMs_ = 0;

    struct ShownText {
        std::string text;
        SourceClock::time_point until;
    };
    std::vector<ShownText> texts_;
    std::string metar_;
    mutable std::mutex viewMutex_;
    SourceView view_;
};

} // namespace simulator::flightgear
