// The aircraft source that is a running X-Plane, reached over its UDP data interface: vrek-sim
// subscribes to the datarefs of Datarefs.h at X-Plane's frame rate, and each whole frame of
// replies serves one frame (none twice, none skipped); without a frame for 0.5 s the source is
// stalled, serves nothing, and subscribes again each second, so an X-Plane started after
// vrek-sim, or started again, is taken up. What clients write goes to X-Plane as PREL, DREF and
// ALRT. X-Plane passes no key presses on, so the hot key is pressed in vrek-sim's window or on
// its command input; the weather cannot be set through the data interface.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/world/PlacementRetry.h"
#include "simulator/world/RunwayInSight.h"
#include "simulator/world/Scenery.h"
#include "simulator/xplane/FrameAssembler.h"
#include "simulator/xplane/Writes.h"
#include "simulator/xplane/XPlaneSocket.h"

#include <deque>
#include <optional>
#include <string_view>

namespace simulator::xplane {

struct XPlaneSetup {
    XPlaneAddress address;
    std::string runwaysPath = "r4.csv"; // for the ILS of a placement's runway
};

class XPlaneSource final : public AircraftSource {
public:
    XPlaneSource(EventLog& log, const XPlaneSetup& setup);
    ~XPlaneSource() override;
    XPlaneSource(const XPlaneSource&) = delete;
    XPlaneSource& operator=(const XPlaneSource&) = delete;

    // Opens the socket and subscribes; false with `error` set when the socket cannot be had.
    bool Start(std::string& error);

    FrameWait Wait(SourceClock::time_point now) const override;
    bool FrameReady(SourceClock::time_point now) override;
    bool Advance(ServedAircraft& served, bool hold) override;
    std::int64_t ClockMs() const override { return clockMs_; }

    void Place(const WrittenPlacement& placement) override;
    void SetMetar(const std::string& metar) override;
    void ShowText(const std::string& text, double seconds) override;
    bool SetPilotStyle(std::string_view name, std::string& refusal) override;
    bool MoveHandControls(const std::vector<HandInput>& inputs, std::string& refusal) override;
    bool TakeOver(std::string& refusal) override;
    std::vector<std::string> TakeInputEvents() override { return {}; }

    bool Stalled() const override { return stalled_; }
    std::optional<SourceStop> Stopped() const override;
    void Describe(SourceView& view) const override;

private:
    void Subscribe(std::int32_t frequency) const;
    void TakePackets(SourceClock::time_point now);
    void SayBadPacket(const std::string& packet, const char* why);
    void PlaceAgainIfNotTaken(const ServedAircraft& served);

    EventLog& log_;
    XPlaneSetup setup_;
    XPlaneSocket socket_;
    FrameAssembler frames_;
    world::Scenery scenery_;
    world::RunwayInSight sight_{scenery_};
    std::deque<XPlaneFrame> pending_;
    std::optional<XPlaneFrame> last_;
    SourceClock::time_point lastFrame_;
    SourceClock::time_point lastSubscribe_;
    bool stalled_ = false;
    std::uint64_t badPackets_ = 0;
    std::int64_t clockMs_ = 0;
    // X-Plane reloads the flight for a PREL and may drop what comes meanwhile, so a placement
    // is written again until a frame shows the aircraft there.
    struct PendingPlacement {
        std::vector<Bytes> packets;
        world::PlacementRetry retry;
    };
    std::optional<PendingPlacement> placing_;
    std::string metar_;
};

} // namespace simulator::xplane
