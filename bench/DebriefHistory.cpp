// The debrief window's history at 100,000 landings: the window made, the logbook opened and
// listed into the table, filtered by one runway, and the history tab drawn (table and trends)
// into an image, beside the sqlite3 shell reading the same rows of the same file.
#include "app/debrief/DebriefWnd.h"
#include "app/debrief/HistoryTab.h"
#include "bench/HistoryLogbook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

void BM_DebriefOpenFilterDraw(benchmark::State& state) {
    const std::string& path = benchlogbook::HistoryLogbook();
    for (auto _ : state) {
        CDebriefWnd window;
        window.resize(1100, 760);
        window.Tabs()->setCurrentWidget(window.History());
        window.Load(path);
        window.History()->SetFilter(debrief::FilterColumn::Runway, "34L");
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        state.counters["shown"] = window.History()->Table()->model()->rowCount();
    }
}

void BM_Sqlite3Shell(benchmark::State& state) {
    benchlogbook::RunSqlite3Shell(state);
}

} // namespace

BENCHMARK(BM_DebriefOpenFilterDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
