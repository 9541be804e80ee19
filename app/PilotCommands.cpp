// The window halves of the approach and weather commands: they take the window's values,
// hand them to the approach and weather logic, and show what comes back.
#include "analysis/AnalysisLink.h"
#include "app/ControlIds.h"
#include "app/DialogTemplate.h"
#include "app/NarrowText.h"
#include "app/Vrek1Dlg.h"
#include "approach/Approach.h"
#include "logbook/LogbookLink.h"
#include "weather/Weather.h"

#include <QComboBox>
#include <QRadioButton>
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

void CVrek1Dlg::OnAirportChanged() {
    UpdateData(true);
    const auto lookup = ::OnAirportChanged(ToNarrow(m_strAirport), *m_prompts);
    if (!lookup) {
        return;
    }
    // The box goes on showing what the pilot typed until the window next writes its values.
    m_strAirport = FromNarrow(lookup->code);
    m_comboRunway->clear();
    for (std::size_t i = 0; i < lookup->labels.size(); ++i) {
        m_comboRunway->addItem(FromNarrow(lookup->labels[i]), static_cast<int>(i));
    }
    if (m_comboRunway->count() > 0) {
        m_comboRunway->setCurrentIndex(0);
    }
}

// The entry the pilot picked; typing over the entry's text in the box leaves none picked.
int CVrek1Dlg::SelectedRunwayIndex() const {
    const int entry = m_comboRunway->currentIndex();
    if (entry < 0 || m_comboRunway->itemText(entry) != m_comboRunway->currentText()) {
        return -1;
    }
    return m_comboRunway->itemData(entry).toInt();
}

int CVrek1Dlg::CheckedPattern() const {
    static constexpr std::array<std::pair<int, ApproachPattern>, 5> kButtons = {{
        {IDC_PATTERN_4NM, Pattern4NM},
        {IDC_PATTERN_8NM, Pattern8NM},
        {IDC_PATTERN_12NM, Pattern12NM},
        {IDC_PATTERN_12NM_LEFT, Pattern12NMLeft},
        {IDC_PATTERN_12NM_RIGHT, Pattern12NMRight},
    }};
    for (const auto& [id, pattern] : kButtons) {
        if (FindControl<QRadioButton>(*this, id)->isChecked()) {
            return pattern;
        }
    }
    return Pattern4NM;
}

void CVrek1Dlg::OnSetPosition() {
    const int index = SelectedRunwayIndex();
    const auto pattern = static_cast<ApproachPattern>(CheckedPattern());
    const RunwayTable& table = GetRunwayTable();
    // The same conditions as the arming's own, so the analysis measures from what was armed.
    if (platform::simport::CurrentSimPort().IsConnected() && index >= 0 &&
        static_cast<std::size_t>(index) < table.size() && StartPositionFor(table[index], pattern)) {
        analysis::ArmRunway(AnalysedRunway(ToNarrow(m_strAirport), table[index]));
        logbook::SetArmedPattern(PatternName(pattern));
    }
    ::OnSetPosition(index, pattern, *m_prompts);
}

void CVrek1Dlg::OnLoadMetar() {
    const auto metar = ::OnLoadMetar(*m_prompts);
    if (!metar) {
        return;
    }
    m_strMetar = FromNarrow(*metar);
    UpdateData(false);
}

// The controls are taken in only once the connection is known to be there.
void CVrek1Dlg::OnSetWeather() {
    ::OnSetWeather(
        [this] {
            UpdateData(true);
            return ToNarrow(m_strMetar);
        },
        *m_prompts);
}
