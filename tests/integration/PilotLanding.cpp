#include "tests/integration/PilotLanding.h"

#include "tests/integration/LogbookCheck.h"
#include "tests/support/BuildTree.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ClientFolder.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TrainerProcess.h"
#include "tests/support/XDoTool.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace vrektest {

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

using vrektest::XDoTool;

// Focus the window called `title` (there is no window manager to do it) and type `keys`.
bool TypeInto(const std::string& display, const std::string& title, const std::string& keys) {
    std::string window;
    for (int i = 0; i < 100 && window.empty(); ++i) {
        window = XDoTool(display, "search --name '^" + title + "$'");
        if (window.empty()) {
            std::this_thread::sleep_for(100ms);
        }
    }
    if (window.empty()) {
        return false;
    }
    XDoTool(display, "windowactivate --sync " + window);
    XDoTool(display, "windowfocus --sync " + window);
    std::this_thread::sleep_for(300ms);
    XDoTool(display, "key --window " + window + " --clearmodifiers " + keys);
    return true;
}

std::optional<json> FindEvent(const vrektest::ChildProcess& p, const json& fields,
                              std::chrono::milliseconds timeout) {
    auto line = p.WaitForLine(
        [&](const std::string& l) {
            json e = json::parse(l, nullptr, false);
            if (!e.is_object()) {
                return false;
            }
            for (const auto& [k, v] : fields.items()) {
                if (!e.contains(k) || e[k] != v) {
                    return false;
                }
            }
            return true;
        },
        timeout);
    return line ? std::optional(json::parse(*line)) : std::nullopt;
}

// The report file's rows by label: value and grade.
std::map<std::string, std::pair<std::string, std::string>> ReportRows(const fs::path& file,
                                                                      int& blocks) {
    std::ifstream in(file);
    std::map<std::string, std::pair<std::string, std::string>> rows;
    blocks = 0;
    std::string line;
    while (std::getline(in, line)) {
        blocks += line.find("<Landing Report>") != std::string::npos ? 1 : 0;
        std::vector<std::string> cells;
        std::stringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) {
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() == 4) {
            rows[cells[0]] = {cells[1], cells[3]};
        }
    }
    return rows;
}

// How much each of the nine flight values changed in the last frame before the first touch.
std::array<double, 9> OneFrameChange(const fs::path& trace) {
    std::ifstream in(trace);
    std::array<double, 9> previous{}, last{}, change{};
    std::string line;
    int airborne = 0;
    while (std::getline(in, line)) {
        if (line.rfind("F,", 0) != 0) {
            continue;
        }
        std::array<double, 9> v{};
        std::stringstream split(line.substr(2));
        std::string cell;
        std::getline(split, cell, ',');
        for (double& x : v) {
            std::getline(split, cell, ',');
            x = std::atof(cell.c_str());
        }
        if (v[5] != 0.0) {
            break;
        }
        previous = last;
        last = v;
        ++airborne;
    }
    for (int i = 0; i < 9 && airborne > 1; ++i) {
        change[i] = std::fabs(last[i] - previous[i]);
    }
    return change;
}

// The analysis's record of the landing, once the roll has stopped: one line beside the report.
std::optional<json> LandingRecordLine(const fs::path& file) {
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(file);
        std::string line;
        if (std::getline(in, line) && !line.empty() && line.back() == '}') {
            std::string more;
            EXPECT_FALSE(std::getline(in, more)) << "more than one record";
            return json::parse(line, nullptr, false);
        }
        std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
}

// The record's measures against the simulator's truth of the same touchdown, and vrek-tool
// analyse giving the same figures from the record's samples.
void CheckLandingRecord(const fs::path& file, const json& truth) {
    const std::optional<json> record = LandingRecordLine(file);
    ASSERT_TRUE(record && record->is_object()) << "no landing record in " << file;
    const json& r = *record;
    ASSERT_TRUE(r["runway"].is_object());
    EXPECT_EQ(r["runway"]["label"], truth["runway"]);
    const json& touchdown = r["touchdown"];
    std::printf(
        "record: point %.1f (truth %.1f) ft, right %.2f (%.2f) ft, rate %.1f (single %.1f, "
        "truth %.1f) ft/min, peak G %.3f (%.3f), bounces %zu\n",
        touchdown["past_threshold_ft"].get<double>(), truth["past_threshold_ft"].get<double>(),
        touchdown["right_of_centre_ft"].get<double>(), truth["centerline_offset_ft"].get<double>(),
        r["fitted_rate_fpm"].get<double>(), r["single_sample_rate_fpm"].get<double>(),
        truth["vertical_speed_fpm"].get<double>(), r["peak_g"].get<double>(),
        truth["g_force"].get<double>(), r["bounces"].size());
    const double frameFt = 140.0 * 1.6878 / 60.0;
    EXPECT_NEAR(touchdown["past_threshold_ft"].get<double>(),
                truth["past_threshold_ft"].get<double>(), frameFt);
    EXPECT_NEAR(touchdown["right_of_centre_ft"].get<double>(),
                truth["centerline_offset_ft"].get<double>(), 3.0);
    EXPECT_NEAR(r["fitted_rate_fpm"].get<double>(), truth["vertical_speed_fpm"].get<double>(),
                20.0);
    EXPECT_NEAR(r["peak_g"].get<double>(), truth["g_force"].get<double>(), 0.1);
    EXPECT_TRUE(r["bounces"].empty());
    EXPECT_TRUE(r["in_touchdown_zone"].is_boolean());
    EXPECT_TRUE(r["float_time_s"].is_number());
    EXPECT_TRUE(r["gates"][0]["reached"].get<bool>() && r["gates"][1]["reached"].get<bool>());
    EXPECT_GT(r["samples"].size(), 60u * 60u) << "not the whole approach";

    vrektest::ChildProcess tool(
        {(vrektest::BuildDir() / "tools" / "vrek-tool").string(), "analyse", file.string()});
    EXPECT_EQ(tool.WaitExit(30s), 0);
    tool.WaitForOutputEnd(10s);
    ASSERT_EQ(tool.Lines().size(), 1u);
    const json again = json::parse(tool.Lines()[0], nullptr, false);
    for (const char* key : {"runway", "touchdown", "in_touchdown_zone", "from_aiming_point_ft",
                            "fitted_rate_fpm", "single_sample_rate_fpm", "peak_g", "bounces",
                            "float_time_s", "float_distance_ft", "gates", "contact_index"}) {
        EXPECT_EQ(again[key], r[key]) << key;
    }
}

} // namespace

void FlyOneLandingAsAPilot(const PilotRun& run) {
    vrektest::TempFolder folder;
    fs::copy_file(vrektest::SourceDir() / "resources" / "r4.csv", folder.File("r4.csv"));
    vrektest::ChildProcess xvfb(
        {"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    auto number = xvfb.WaitForLine([](const std::string&) { return true; }, 10s);
    ASSERT_TRUE(number) << "Xvfb did not start";
    const std::string display = ":" + *number;
    const std::vector<std::string> env{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};

    const fs::path trace = folder.File("trace.csv");
    std::vector<std::string> simArgs{
        vrektest::SimProcess::DefaultPath(), "--port",   "0",           "--runways",
        folder.File("r4.csv").string(),      "--record", trace.string()};
    if (run.as != nullptr) {
        simArgs.insert(simArgs.end(), {"--as", run.as});
    }
    std::optional<vrektest::ChildProcess> xplane;
    if (run.throughXPlane) {
        xplane.emplace(std::vector<std::string>{
            (vrektest::BuildDir() / "tests" / "simulator" / "xplane" / "fake-xplane").string(),
            "--runways", folder.File("r4.csv").string()});
        auto started = FindEvent(*xplane, {{"event", "fake_xplane"}}, 10s);
        ASSERT_TRUE(started) << "the fake X-Plane did not start";
        simArgs.insert(simArgs.end(),
                       {"--xplane", "127.0.0.1:" + std::to_string((*started)["port"].get<int>())});
    } else {
        simArgs.insert(simArgs.end(), {"--pilot", "smooth", "--seed", "5"});
    }
    vrektest::ChildProcess sim(simArgs, env, folder.Path().string());
    auto listening = FindEvent(sim, {{"event", "listening"}}, 10s);
    ASSERT_TRUE(listening);
    vrektest::PointClientAt(folder.Path(), (*listening)["port"].get<std::uint16_t>(),
                            run.simulatorKey != nullptr ? run.simulatorKey : "");
    vrektest::TrainerProcess trainer(folder.Path(), env);
    ASSERT_TRUE(
        FindEvent(sim, {{"event", "call"}, {"op", "RequestDataOnSimObject"}, {"request", 1}}, 15s));

    ASSERT_TRUE(TypeInto(display, "Tervane V1.6", "alt+a alt+s"));
    ASSERT_TRUE(TypeInto(display, "Tervane CHECKLIST", "Escape"));
    if (run.retiresTextAndWeather) {
        ASSERT_TRUE(TypeInto(display, "Tervane V1.6", "alt+t"));
        // The trainer says it has set the weather: it cannot know the simulator ignored it.
        ASSERT_TRUE(TypeInto(display, "Vrek1", "Return"));
        for (const char* op : {"WeatherSetModeGlobal", "WeatherSetObservation"}) {
            EXPECT_TRUE(FindEvent(sim, {{"event", "no_effect"}, {"op", op}}, 10s)) << op;
        }
    }
    ASSERT_TRUE(TypeInto(display, "vrek-sim", "ctrl+shift+a"));
    ASSERT_TRUE(FindEvent(sim, {{"event", "call"}, {"op", "SetDataOnSimObject"}}, 10s))
        << "no placement after Ctrl+Shift+A";

    auto touchdown = FindEvent(xplane ? *xplane : sim, {{"event", "touchdown"}}, 240s);
    ASSERT_TRUE(touchdown);
    auto text = FindEvent(sim, {{"event", "call"}, {"op", "Text"}}, 60s);
    ASSERT_TRUE(text);
    std::string line = (*text)["text"];
    EXPECT_TRUE(line.starts_with("<Vrek Landing Report> ")) << line;
    std::this_thread::sleep_for(1s); // the report file is written beside the text

    int blocks = 0;
    auto rows = ReportRows(folder.File("LandingReport.txt"), blocks);
    EXPECT_EQ(blocks, 1);
    ASSERT_TRUE(rows.contains("Vertical Speed"));
    const json& t = *touchdown;
    std::array<double, 9> frame = OneFrameChange(trace);
    EXPECT_NEAR(std::stod(rows["Vertical Speed"].first), t["vertical_speed_fpm"].get<double>(),
                frame[7] + 1.0);
    EXPECT_NEAR(std::stod(rows["Airspeed"].first), t["airspeed_kt"].get<double>(), frame[6] + 1.0);
    EXPECT_NEAR(std::stod(rows["Pitch"].first), t["pitch_deg"].get<double>(), frame[2] + 0.051);
    EXPECT_NEAR(std::stod(rows["Bank"].first), t["bank_deg"].get<double>(), frame[3] + 0.051);
    EXPECT_NEAR(std::stod(rows["Heading [Sideslip Angle]"].first), t["heading_deg"].get<double>(),
                frame[4] + 0.051);
    double flare = t["flare_distance_ft"];
    EXPECT_NEAR(std::stod(rows["Flare Distance"].first), flare, 0.05 * flare);
    EXPECT_NE(line.find(", Vertical Speed : " + rows["Vertical Speed"].first + " "),
              std::string::npos)
        << line;
    int texts = 0;
    for (const std::string& l : sim.Lines()) {
        texts += l.find(R"("event":"call")") != std::string::npos &&
                         l.find(R"("op":"Text")") != std::string::npos
                     ? 1
                     : 0;
    }
    EXPECT_EQ(texts, 1);
    if (run.retiresTextAndWeather) {
        EXPECT_TRUE(FindEvent(sim, {{"event", "no_effect"}, {"op", "Text"}}, 5s));
    }
    if (xplane) {
        auto alert = FindEvent(*xplane, {{"event", "alert"}}, 5s);
        ASSERT_TRUE(alert) << "the report line was not shown in X-Plane";
        EXPECT_EQ((*alert)["lines"][0].get<std::string>(), line.substr(0, 239));
    }
    ASSERT_TRUE(FindEvent(xplane ? *xplane : sim, {{"event", "stopped"}}, 120s));
    CheckLandingRecord(folder.File("LandingRecords.jsonl"), t);
    CheckLogbook(folder.Path(), rows, "4NM");

    trainer.Signal(SIGTERM);
    EXPECT_TRUE(trainer.WaitExit(10s));
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitExit(10s), 0);
}

} // namespace vrektest
