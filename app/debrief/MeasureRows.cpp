/*
 * Lists a landing's results as pairs of item and text. The graded rows come first, paired by
 * position with the report's labels, then the analysis's measures in a fixed order. A value that
 * is missing keeps its row and says so, so the later rows do not depend on what was measured.
 */
#include "app/debrief/MeasureRows.h"

#include "landing/LandingReport.h"
#include "logbook/LandingColumns.h"

namespace debrief {

namespace {

using logbook::ColumnFigure;

std::string WithUnit(const std::optional<double>& value, const char* unit) {
    return value ? ColumnFigure(value) + " " + unit : "not measured";
}

// The figures follow the verdict whether or not the gate was passed; a gate never reached has none
// to give.
std::string GateText(const analysis::ApproachGate& gate) {
    if (!gate.reached) {
        return "not reached";
    }
    return std::string(gate.passed ? "stable" : "not stable") + ", sink " +
           ColumnFigure(gate.sinkRateFpm) + " ft/min, bank " + ColumnFigure(gate.bankDeg) +
           " deg, " + ColumnFigure(gate.airspeedKt) + " kt";
}

void AddGradedRows(const logbook::LogbookLanding& landing, std::vector<MeasureRow>& rows) {
    // Stops at the shorter of the two lists, so a landing with fewer or more rows than there are
    // labels is never indexed past either end.
    for (std::size_t i = 0; i < landing.rows.size() && i < kReportRowLabels.size(); ++i) {
        const ReportRowLabel& label = kReportRowLabels[i];
        const logbook::GradedRow& row = landing.rows[i];
        std::string text = row.value;
        // Builds "value unit (grade)", leaving out an empty unit or grade along with its space.
        text += *label.unit != '\0' ? std::string(" ") + label.unit : std::string();
        text += row.grade.empty() ? std::string() : " (" + row.grade + ")"; // the time has none
        rows.push_back({label.item, text});
    }
}

} // namespace

std::vector<MeasureRow> MeasureRows(const logbook::LogbookLanding& landing) {
    std::vector<MeasureRow> rows;
    AddGradedRows(landing, rows);
    const analysis::LandingMeasures& m = landing.record.measures;
    const std::optional<bool>& inZone = m.inTouchdownZone;
    rows.push_back({"Touchdown rate", WithUnit(m.fittedRateFpm, "ft/min")});
    rows.push_back({"Past the threshold", WithUnit(m.touchdown.pastThresholdFt, "ft")});
    rows.push_back({"Right of the centre line", WithUnit(m.touchdown.rightOfCentreFt, "ft")});
    // Three outcomes: the optional itself tells only whether it was measured, its content whether
    // the touchdown was in the zone.
    rows.push_back({"In the touchdown zone", inZone ? (*inZone ? "yes" : "no") : "not measured"});
    rows.push_back({"From the aiming point", WithUnit(m.fromAimingPointFt, "ft")});
    rows.push_back({"Peak load", WithUnit(m.peakG, "G")});
    rows.push_back({"Bounces", std::to_string(m.bounces.size())});
    // Distance and time are checked separately, so either can read "not measured" alone.
    rows.push_back({"Float from 50 ft",
                    WithUnit(m.floatDistanceFt, "ft") + ", " + WithUnit(m.floatTimeS, "s")});
    rows.push_back({"1000 ft gate", GateText(m.gate1000)});
    rows.push_back({"500 ft gate", GateText(m.gate500)});
    return rows;
}

} // namespace debrief
