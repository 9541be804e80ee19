// The approach and weather commands: they take the window's values, hand them to the approach
// and weather logic, and show what comes back.
#include "analysis/AnalysisLink.h"
#include "app/ControlIds.h"
#include "app/LogbookNotice.h"
#include "app/MainCommands.h"
#include "approach/Approach.h"
#include "weather/Weather.h"

#include <array>
#include <utility>

namespace {

// The runway end as the analysis measures from it: true heading from the file's magnetic one
// and its variation, the length in feet from its seventh column.
analysis::AnalysisRunway AnalysedRunway(const std::string& airport, const RunwayRecord& r) {
    return {airport,
            r.label,
            r.latitude,
            r.longitude,
            static_cast<double>(r.elevation),
            WrapAngle(r.heading + r.headingOffset),
            static_cast<double>(r.column7)};
}

} // namespace

void MainCommands::OnAirportChanged() {
    m_window.UpdateData(true);
    const auto lookup = ::OnAirportChanged(m_window.Value(MainValue::Airport), m_window.Pilot());
    if (!lookup) {
        return;
    }
    // The box goes on showing what the pilot typed until the window next writes its values.
    m_window.SetValue(MainValue::Airport, lookup->code);
    m_window.FillRunways(lookup->labels);
}

int MainCommands::CheckedPattern() const {
    static constexpr std::array<std::pair<int, ApproachPattern>, 5> kButtons = {{
        {IDC_PATTERN_4NM, Pattern4NM},
        {IDC_PATTERN_8NM, Pattern8NM},
        {IDC_PATTERN_12NM, Pattern12NM},
        {IDC_PATTERN_12NM_LEFT, Pattern12NMLeft},
        {IDC_PATTERN_12NM_RIGHT, Pattern12NMRight},
    }};
    for (const auto& [id, pattern] : kButtons) {
        if (m_window.IsChecked(id)) {
            return pattern;
        }
    }
    return Pattern4NM;
}

void MainCommands::OnSetPosition() {
    const int index = m_window.SelectedRunway();
    const auto pattern = static_cast<ApproachPattern>(CheckedPattern());
    const RunwayTable& table = GetRunwayTable();
    // The same conditions as the arming's own, so the analysis measures from what was armed.
    if (platform::simport::CurrentSimPort().IsConnected() && index >= 0 &&
        static_cast<std::size_t>(index) < table.size() && StartPositionFor(table[index], pattern)) {
        analysis::ArmRunway(AnalysedRunway(m_window.Value(MainValue::Airport), table[index]));
        SetLogbookPattern(PatternName(pattern));
    }
    ::OnSetPosition(index, pattern, m_window.Pilot());
}

void MainCommands::OnLoadMetar() {
    const auto metar = ::OnLoadMetar(m_window.Pilot());
    if (!metar) {
        return;
    }
    m_window.SetValue(MainValue::Metar, *metar);
    m_window.UpdateData(false);
}

// The controls are taken in only once the connection is known to be there.
void MainCommands::OnSetWeather() {
    ::OnSetWeather(
        [this] {
            m_window.UpdateData(true);
            return m_window.Value(MainValue::Metar);
        },
        m_window.Pilot());
}
