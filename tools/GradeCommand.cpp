// vrek-tool grade [--text] TRACE: replays a recorded flight through the landing monitor and
// prints every grading, as the report file receives it or, with --text, as the simulator
// shows it. Every line is checked first, so a trace with a bad line prints no report.
#include "landing/Landing.h"
#include "platform/files/File.h"
#include "platform/simport/RecordingSimPort.h"
#include "tools/Commands.h"
#include "tools/TraceLines.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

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

int CannotRead(const char* path, const std::string& reason) {
    std::fprintf(stderr, "vrek-tool: cannot read %s: %s\n", path, reason.c_str());
    return 1;
}

// Hands every record of the trace, from its start, to `take`. 0, or after a message the exit
// code of the first line that is no record or cannot be read.
template <class Take> int TakeRecords(TraceLines& lines, const char* path, Take take) {
    std::string_view line;
    for (std::size_t number = 1;; ++number) {
        switch (lines.Read(line)) {
        case TraceLines::Next::End:
            return 0;
        case TraceLines::Next::ReadError:
            return CannotRead(path, "a read failed");
        case TraceLines::Next::TooLong:
            std::fprintf(stderr, "vrek-tool: %s:%zu: line longer than %zu bytes, not a record\n",
                         path, number, TraceLines::kMaxLine);
            return 2;
        case TraceLines::Next::Line:
            break;
        }
        TraceRecord record;
        switch (ParseTraceLine(line, number == 1, record)) {
        case TraceLine::Record:
            take(record);
            break;
        case TraceLine::Skipped:
            break;
        case TraceLine::Invalid:
            std::fprintf(stderr, "vrek-tool: %s:%zu: not a valid record\n", path, number);
            return 2;
        }
    }
}

void ReplayRecord(const TraceRecord& record) {
    g_traceTimeMs = record.timeMs;
    if (record.kind == TraceRecord::Kind::Flight) {
        OnFlightSample(record.flight);
    } else {
        OnLocalizerSample(record.localizer);
    }
}

// One pass over the trace at `path`, opened anew. Only a regular file is read: a FIFO would
// wait for a writer and a device never ends.
template <class Take> int ReadRecords(const char* path, Take take) {
    platform::files::OpenFailure failure;
    const platform::files::Handle file =
        platform::files::Open(path, platform::files::Access::Read, &failure);
    if (file == platform::files::kNoFile) {
        return CannotRead(path, failure.text);
    }
    TraceLines lines(file);
    return TakeRecords(lines, path, take);
}

// Replays the trace at `path` with the reports printed; 0, or the exit code after a message.
// The trace is read twice: once to check every line, so a trace with a bad line prints no
// report, and once for the replay; neither keeps more than a line.
int GradeTrace(const char* path, bool simulatorText) {
    if (const int checked = ReadRecords(path, [](const TraceRecord&) {}); checked != 0) {
        return checked;
    }
    ReportPrinter printer(simulatorText);
    // The trace brings its own localizer samples, so the monitor's requests are only recorded.
    platform::simport::RecordingSimPort simulator;
    SetLocalClock(&TraceClockMs);
    platform::simport::InstallSimPort(&simulator);
    landing::SetReportNotifier(&printer);
    ResetMonitorPhase(); // Idle, as after the registration of the flight data
    const int replayed = ReadRecords(path, &ReplayRecord);
    landing::SetReportNotifier(nullptr);
    platform::simport::InstallSimPort(nullptr);
    return replayed;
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
    if (const int graded = GradeTrace(path, simulatorText); graded != 0) {
        return graded;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vrek-tool: cannot write the reports\n");
        return 1;
    }
    return 0;
}
