// Feeds arbitrary server bytes, in arbitrary pieces, through one client connection into the
// link's dispatch with the landing monitor live, as the link thread runs it: data messages
// advance the monitor and a finished roll reaches the grading. The simulator port records what
// the monitor asks for instead of sending it. The monitor must stay in one of its four phases
// after every message, and every graded report must fill each of its rows.
#include "PiecedStream.h"
#include "approach/Approach.h"
#include "landing/Landing.h"
#include "platform/simport/RecordingSimPort.h"
#include "simlink/SimLink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

class ReportCheck final : public LinkNotifier {
public:
    void PostStatusNotice() override {}
    void PostReportNotice(const LandingResult& result) override {
        // Row 0 is the time of day, which has no grade.
        for (int i = 0; i < LandingResult::kRows; ++i) {
            Check(!result.rows[i].value.empty() && (i == 0 || !result.rows[i].grade.empty()));
        }
    }
};

void DispatchAndCheck(SIMCONNECT_RECV* data, DWORD size, void* context) {
    SimDispatchProc(data, size, context);
    const auto phase = static_cast<std::int32_t>(g_landingMonitor.monitorState);
    Check(phase >= static_cast<std::int32_t>(MonitorState::Idle) &&
          phase <= static_cast<std::int32_t>(MonitorState::Rollout));
}

void Reset(platform::simport::SimPort* port) {
    ResetLinkStateForTest();
    ResetLandingMonitorForTest();
    ResetStartPositionForTest();
    platform::simport::InstallSimPort(port);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static ReportCheck reports;
    static platform::simport::RecordingSimPort port;
    port.ClearCalls();
    Reset(&port);
    SetLinkNotifier(&reports);
    // The first byte sets the size of the pieces the rest arrives in.
    const std::size_t piece = 1 + data[0] % 128;
    ++data;
    --size;
    Check(FeedInPieces(data, size, piece, &DispatchAndCheck, nullptr));
    SetLinkNotifier(nullptr);
    Reset(nullptr);
    return 0;
}
