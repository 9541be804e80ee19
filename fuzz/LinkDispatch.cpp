// Feeds arbitrary server bytes, in arbitrary pieces, through one client connection into the
// link's dispatch with the landing monitor live, as the link thread runs it: data messages
// advance the monitor and a finished roll reaches the grading. The simulator port records what
// the monitor asks for instead of sending it. The monitor must stay in one of its four phases
// after every message, and every graded report must fill each of its rows.
#include "approach/Approach.h"
#include "landing/Landing.h"
#include "platform/simconnect/Connection.h"
#include "platform/simport/RecordingSimPort.h"
#include "simlink/SimLink.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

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
    int fds[2];
    Check(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    {
        simconnect::Connection connection(fds[0]);
        for (std::size_t at = 0; at < size;) {
            ssize_t n = ::send(fds[1], data + at, std::min(piece, size - at), MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN) {
                break; // the client has ended a broken stream
            }
            at += n > 0 ? static_cast<std::size_t>(n) : 0;
            connection.Dispatch(&DispatchAndCheck, nullptr);
        }
        ::close(fds[1]);
        while (SUCCEEDED(connection.Dispatch(&DispatchAndCheck, nullptr))) {
        }
    }
    SetLinkNotifier(nullptr);
    Reset(nullptr);
    return 0;
}
