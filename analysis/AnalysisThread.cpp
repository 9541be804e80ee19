// The analysis thread: one connection of its own for each of the trainer's, from the open to the
// close, dispatched every 10 ms like the trainer's.
#include "analysis/AnalysisLink.h"
#include "analysis/LandingTracker.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "platform/files/File.h"
#include "platform/simconnect/SimConnect.h"
#include "platform/simport/SimPort.h"
#ifdef VREK_LOGBOOK
#include "logbook/Logbook.h"
#include "logbook/LogbookLink.h"
#endif

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace analysis {

namespace {

using namespace std::chrono_literals;

constexpr SIMCONNECT_DATA_DEFINITION_ID kSampleDefinition = 0;
constexpr SIMCONNECT_DATA_REQUEST_ID kSampleRequest = 0;
// Where a data message's values begin.
constexpr DWORD kDataOffset = sizeof(SIMCONNECT_RECV_SIMOBJECT_DATA) - sizeof(DWORD);

std::atomic<bool> g_stop{false};
std::thread g_thread;
bool g_stopAtExitRegistered = false;

// What one connection's dispatch works on.
struct Session {
    LandingTracker tracker;
    bool simulatorQuit = false;
    std::string simulator; // as the simulator names itself in its open message
};

#ifdef VREK_LOGBOOK
// The logbook beside the record file, so beside the report file; it never holds up the record.
void StoreInLogbook(const Session& session, const LandingRecord& record) {
    logbook::LogbookLanding landing;
    landing.simulator = session.simulator;
    if (record.runway) {
        landing.airport = record.runway->airport;
        landing.runway = record.runway->label;
    }
    landing.record = record;
    logbook::StoreLanding(std::move(landing), logbook::LogbookBeside(RecordFile()));
}
#endif

// The session names the simulator to the logbook, which not every build keeps.
void WriteRecord([[maybe_unused]] const Session& session, const TrackedLanding& landing) {
    LandingRecord record;
    record.runway = ArmedRunway();
    record.measures = MeasureLanding(landing.samples, landing.contact, record.runway);
    record.contactIndex = landing.contact;
    record.samples = landing.samples;
    // One append per record, so two trainers writing to one folder never interleave their lines;
    // a record that cannot be written is dropped, and the report file still tells the landing.
    platform::files::OpenFile file(RecordFile(), platform::files::Access::Append);
    if (file.IsOpen()) {
        (void)platform::files::AppendWhole(file.Get(), RecordToJson(record) + "\n");
    }
#ifdef VREK_LOGBOOK
    StoreInLogbook(session, record);
#endif
}

void OnSample(Session& session, const SIMCONNECT_RECV_SIMOBJECT_DATA* data, DWORD cbData) {
    if (data->dwRequestID != kSampleRequest ||
        std::min(cbData, data->dwSize) < kDataOffset + sizeof(AnalysisSample)) {
        return;
    }
    double values[kAnalysisFields];
    std::memcpy(values, &data->dwData, sizeof(values));
    AnalysisSample sample;
    for (std::size_t f = 0; f < kAnalysisFields; ++f) {
        sample.*kAnalysisData[f].field = values[f];
    }
    if (std::optional<TrackedLanding> landing = session.tracker.Add(sample)) {
        WriteRecord(session, *landing);
    }
}

void DispatchProc(SIMCONNECT_RECV* pData, DWORD cbData, void* pContext) {
    auto& session = *static_cast<Session*>(pContext);
    if (pData == nullptr || cbData < sizeof(SIMCONNECT_RECV) ||
        std::min(cbData, pData->dwSize) < sizeof(SIMCONNECT_RECV)) {
        return;
    }
    if (pData->dwID == SIMCONNECT_RECV_ID_OPEN && cbData >= sizeof(SIMCONNECT_RECV_OPEN)) {
        const auto* open = static_cast<const SIMCONNECT_RECV_OPEN*>(pData);
        session.simulator.assign(open->szApplicationName,
                                 strnlen(open->szApplicationName, sizeof(open->szApplicationName)));
    } else if (pData->dwID == SIMCONNECT_RECV_ID_QUIT) {
        session.simulatorQuit = true;
    } else if (pData->dwID == SIMCONNECT_RECV_ID_SIMOBJECT_DATA && cbData >= kDataOffset) {
        OnSample(session, static_cast<const SIMCONNECT_RECV_SIMOBJECT_DATA*>(pData), cbData);
    }
}

void Register(HANDLE connection) {
    for (const AnalysisDatum& datum : kAnalysisData) {
        SimConnect_AddToDataDefinition(connection, kSampleDefinition, datum.name, datum.unit,
                                       SIMCONNECT_DATATYPE_FLOAT64, 0.0f, SIMCONNECT_UNUSED);
    }
    SimConnect_RequestDataOnSimObject(connection, kSampleRequest, kSampleDefinition,
                                      SIMCONNECT_OBJECT_ID_USER, SIMCONNECT_PERIOD_SIM_FRAME,
                                      SIMCONNECT_DATA_REQUEST_FLAG_DEFAULT, 0, 0, 0);
}

bool TrainerConnected() {
    return platform::simport::CurrentSimPort().IsConnected();
}

// Sleeps up to `span` in short slices; false once the analysis is stopping.
bool Pause(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (!g_stop.load()) {
        if (std::chrono::steady_clock::now() >= until) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

void RunConnection(HANDLE connection) {
    Register(connection);
    Session session;
    while (!g_stop.load() && !session.simulatorQuit && TrainerConnected()) {
        SimConnect_CallDispatch(connection, DispatchProc, &session);
        std::this_thread::sleep_for(10ms);
    }
    SimConnect_Close(connection);
    if (std::optional<TrackedLanding> landing = session.tracker.Finish()) {
        WriteRecord(session, *landing);
    }
}

// Opens only while the trainer's connection is open, so the trainer's registration always
// comes first, and waits for the next one after a close or a failed open.
void AnalysisThreadProc() {
    while (Pause(50ms)) {
        if (!TrainerConnected()) {
            continue;
        }
        HANDLE connection = nullptr;
        if (FAILED(SimConnect_Open(&connection, "Vrek1 Analysis", nullptr, 0, nullptr, 0))) {
            Pause(3000ms);
            continue;
        }
        RunConnection(connection);
        while (TrainerConnected() && Pause(50ms)) {
        }
    }
}

} // namespace

void StartAnalysis() {
    if (g_thread.joinable()) {
        return;
    }
    // The window framework ends the program with exit() when the display goes away; a thread
    // still joinable then would abort the program.
    if (!g_stopAtExitRegistered) {
        g_stopAtExitRegistered = std::atexit(&StopAnalysis) == 0;
    }
    g_stop.store(false);
    g_thread = std::thread(AnalysisThreadProc);
}

void StopAnalysis() {
    g_stop.store(true);
    if (g_thread.joinable()) {
        g_thread.join();
    }
}

} // namespace analysis
