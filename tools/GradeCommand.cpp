// vrek-tool grade [--text] TRACE: replays a recorded flight through the landing monitor and
// prints every grading, as the report file receives it or, with --text, as the simulator
// shows it. The whole trace is read first, so a trace with a bad line prints no report.
#include "landing/Landing.h"
#include "platform/files/File.h"
#include "platform/simport/RecordingSimPort.h"
#include "tools/Commands.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::int32_t g_traceTimeMs = 0;

std::int32_t TraceClockMs() {
    return g_traceTimeMs;
}

class ReportPrinter : public landing::ReportNotifier {
public:
    explicit ReportPrinter(bool simulatorText) : simulatorText_(simulatorText) {}
    void PostReportNotice(const LandingResult& result) override {
        const std::string text =
            simulatorText_ ? BuildSimulatorReportText(result) + "\n" : BuildReportFileBlock(result);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }

private:
    bool simulatorText_;
};

int Usage() {
    std::fputs("usage: vrek-tool grade [--text] TRACE\n", stderr);
    return 2;
}

// The lines of an open trace, read a block at a time.
class TraceLines {
public:
    explicit TraceLines(platform::files::Handle file) : file_(file) {}

    // The next line without its line feed; false at the end of the file or on a read error.
    bool Next(std::string& line) {
        line.clear();
        for (;;) {
            if (at_ == held_ && !Fill()) {
                return !line.empty();
            }
            const char* from = block_.data() + at_;
            const void* feed = std::memchr(from, '\n', held_ - at_);
            const std::size_t length =
                feed == nullptr ? held_ - at_
                                : static_cast<std::size_t>(static_cast<const char*>(feed) - from);
            line.append(from, length);
            at_ += length;
            if (feed != nullptr) {
                ++at_;
                return true;
            }
        }
    }

private:
    bool Fill() {
        const std::ptrdiff_t n = platform::files::Read(file_, block_.data(), block_.size());
        at_ = 0;
        held_ = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n > 0;
    }

    platform::files::Handle file_;
    std::array<char, 65536> block_{};
    std::size_t at_ = 0;
    std::size_t held_ = 0;
};

// Reads every record of the trace; false (with a message) at the first line that is none. Only a
// regular file is read: a FIFO would wait for a writer and a device never ends.
bool ReadTrace(const char* path, std::vector<TraceRecord>& records, int& exitCode) {
    platform::files::OpenFailure failure;
    const platform::files::OpenFile file(path, platform::files::Access::Read, &failure);
    if (!file.IsOpen()) {
        std::fprintf(stderr, "vrek-tool: cannot read %s: %s\n", path, failure.text.c_str());
        exitCode = 1;
        return false;
    }
    auto in = std::make_unique<TraceLines>(file.Get());
    std::string line;
    for (std::size_t number = 1; in->Next(line); ++number) {
        TraceRecord record;
        switch (ParseTraceLine(line, number == 1, record)) {
        case TraceLine::Record:
            records.push_back(record);
            break;
        case TraceLine::Skipped:
            break;
        case TraceLine::Invalid:
            std::fprintf(stderr, "vrek-tool: %s:%zu: not a valid record\n", path, number);
            exitCode = 2;
            return false;
        }
    }
    return true;
}

void Replay(const std::vector<TraceRecord>& records) {
    ResetMonitorPhase(); // Idle, as after the registration of the flight data
    for (const TraceRecord& record : records) {
        g_traceTimeMs = record.timeMs;
        if (record.kind == TraceRecord::Kind::Flight) {
            OnFlightSample(record.flight);
        } else {
            OnLocalizerSample(record.localizer);
        }
    }
}

} // namespace

int RunGradeCommand(int argc, char** argv) {
    bool simulatorText = false;
    const char* path = nullptr;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0) {
            simulatorText = true;
        } else if (path == nullptr) {
            path = argv[i];
        } else {
            return Usage();
        }
    }
    if (path == nullptr) {
        return Usage();
    }
    std::vector<TraceRecord> records;
    int exitCode = 0;
    if (!ReadTrace(path, records, exitCode)) {
        return exitCode;
    }
    ReportPrinter printer(simulatorText);
    // The trace brings its own localizer samples, so the monitor's requests are only recorded.
    platform::simport::RecordingSimPort simulator;
    SetLocalClock(&TraceClockMs);
    platform::simport::InstallSimPort(&simulator);
    landing::SetReportNotifier(&printer);
    Replay(records);
    landing::SetReportNotifier(nullptr);
    platform::simport::InstallSimPort(nullptr);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vrek-tool: cannot write the reports\n");
        return 1;
    }
    return 0;
}
