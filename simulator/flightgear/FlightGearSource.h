// The aircraft source that is a running FlightGear: each line of fgfs's generic output is one
// rendered frame and serves one frame (none twice, none skipped); without a line for 0.5 s the
// source is stalled and serves nothing until lines come again. While fgfs's flight model does
// not run (fgfs paused, or its clock standing still) it is paused and serves nothing. What clients
// write goes to fgfs's props server. It reports what it sees of fgfs (props connected or lost,
// stalled, flowing again) as events, and never ends because fgfs did.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/flightgear/ApproachTrim.h"
#include "simulator/flightgear/Pilot.h"
#include "simulator/flightgear/PropsClient.h"
#include "simulator/flightgear/StreamSample.h"
#include "simulator/flightgear/StreamSocket.h"
#include "simulator/flightgear/Writes.h"
#include "simulator/world/PilotStyle.h"
#include "simulator/world/PlacementRetry.h"
#include "simulator/world/RunwayInSight.h"
#include "simulator/world/Scenery.h"

#include <optional>
#include <vector>

namespace simulator::flightgear {

struct GatewaySetup {
    std::uint16_t propsPort = 0;
    std::uint16_t streamPort = 0;
    std::string runwaysPath = "r4.csv";     // for the ILS of a placement's runway
    std::optional<world::PilotStyle> pilot; // none: a person flies
    std::string aircraft = "c172p";         // fgfs's, for its row of the approach trim
};

class FlightGearSource final : public AircraftSource {
public:
    FlightGearSource(EventLog& log, const GatewaySetup& setup);

    // Binds the stream's port; false with `error` set when it cannot.
    bool Start(std::string& error);

    FrameWait Wait(SourceClock::time_point now) const override;
    void SideReady(bool ready) override { props_.NoteReady(ready); }
    bool FrameReady(SourceClock::time_point now) override;
    bool Advance(ServedAircraft& served, bool hold) override;
    std::int64_t ClockMs() const override { return clockMs_; }

    void Place(const WrittenPlacement& placement) override;
    void SetMetar(const std::string& metar) override;
    void ShowText(const std::string& text, double seconds) override;
    // fgfs is flown by a pilot program (from the start, or from the pilot command on) or by a
    // person at its own controls; "manual" or "hand" hands the controls back.
    bool SetPilotStyle(std::string_view name, std::string& refusal) override;
    // fgfs's controls are its own: a hand control moved here only hands them back.
    bool MoveHandControls(const std::vector<HandInput>& inputs, std::string& refusal) override;
    // The pilot program, while it flies, lets go of the controls: fgfs's own fly on.
    bool TakeOver(std::string& refusal) override;
    std::vector<std::string> TakeInputEvents() override;

    bool Stalled() const override { return stalled_; }
    std::optional<SourceStop> Stopped() const override;
    void Describe(SourceView& view) const override;

    // The last sample taken, in FlightGear's terms: for the pilot program.
    const std::optional<StreamSample>& LastSample() const { return last_; }
    PropsClient& Props() { return props_; }

private:
    void TakeLines(SourceClock::time_point now);
    void ReportStream(SourceClock::time_point now);
    void PollProps(SourceClock::time_point now);
    bool FlightModelRan(const StreamSample& s);
    void CountHotKey(const StreamSample& s);
    void FlyPilot(const StreamSample& s);
    void SayPilotPhase();
    void PlaceAgainIfNotTaken(const StreamSample& s);
    bool PilotFlies() const;
    bool TrimForApproach(const WrittenPlacement& p, PlacementWrite& w, Json& said) const;
    void WatchHands(const StreamSample& s);
    // The pilot program stops writing fgfs's controls, so its own keys and joystick fly again.
    bool HandBack(const char* reason);

    EventLog& log_;
    GatewaySetup setup_;
    PropsClient props_;
    StreamSocket stream_;
    world::Scenery scenery_;
    world::RunwayInSight sight_{scenery_};
    std::optional<FlightGearPilot> pilot_;
    std::optional<ApproachTrim> trim_;
    // The last placement, for a pilot taking over (its runway is the sight's PlacedRunway).
    bool placed_ = false;
    world::GeoPosition placedAt_;
    double placedHeadingDeg_ = 0.0;
    FgPilotPhase saidPhase_ = FgPilotPhase::Waiting;
    // A placement fgfs has not shown yet: it drops position writes while it settles after its
    // start, so they are written again until a sample shows the aircraft there.
    struct PendingPlacement {
        std::vector<PropertyWrite> writes;
        world::PlacementRetry retry;
    };
    std::optional<PendingPlacement> placing_;
    std::vector<StreamSample> pending_; // taken, served from nextPending_ on
    std::size_t nextPending_ = 0;
    std::optional<StreamSample> last_;
    double gearHeightFt_ = 0.0; // the reference point's height on its wheels, as last seen
    SourceClock::time_point lastLine_;
    bool stalled_ = false;
    // Why fgfs's flight model does not run, as first seen (none while it runs): kept until a
    // line whose clock moved.
    const char* stopReason_ = nullptr;
    int stillLines_ = 0; // lines in a row whose flight-model clock has not moved
    std::optional<std::int64_t> hotKeyCount_;
    std::optional<std::int64_t> handControlCount_;
    std::vector<std::string> inputs_;
    long textSerial_ = 0;
    long engineSerial_ = 0;
    std::uint64_t badLines_ = 0;
    SourceClock::time_point takenAt_;
    std::uint64_t droppedSaid_ = 0;
    SourceClock::time_point droppedSaidAt_;
    std::int64_t clockMs_ = 0;
    std::string metar_;
    std::string style_; // who flies, for the window
    std::string phase_; // the pilot's phase once it has one
};

} // namespace simulator::flightgear
