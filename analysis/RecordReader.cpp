#include "analysis/JsonValue.h"
#include "analysis/RecordJson.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace analysis {

namespace {

using Kind = JsonValue::Kind;

bool Num(const JsonValue& o, std::string_view key, double& v) {
    const JsonValue* m = o.Find(key);
    if (m == nullptr || m->kind != Kind::Number) {
        return false;
    }
    v = m->number;
    return true;
}

bool Num(const JsonValue& o, std::string_view key, std::optional<double>& v) {
    const JsonValue* m = o.Find(key);
    if (m != nullptr && m->kind == Kind::Null) {
        v.reset();
        return true;
    }
    double d = 0.0;
    if (!Num(o, key, d)) {
        return false;
    }
    v = d;
    return true;
}

template <class Int> bool Whole(const JsonValue& o, std::string_view key, Int& v) {
    double d = 0.0;
    if (!Num(o, key, d) || d != std::floor(d) || d < 0.0 ||
        d > static_cast<double>(std::numeric_limits<Int>::max())) {
        return false;
    }
    v = static_cast<Int>(d);
    return true;
}

bool Flag(const JsonValue& o, std::string_view key, bool& v) {
    const JsonValue* m = o.Find(key);
    if (m == nullptr || m->kind != Kind::Bool) {
        return false;
    }
    v = m->boolean;
    return true;
}

bool Flag(const JsonValue& o, std::string_view key, std::optional<bool>& v) {
    const JsonValue* m = o.Find(key);
    if (m != nullptr && m->kind == Kind::Null) {
        v.reset();
        return true;
    }
    bool b = false;
    if (!Flag(o, key, b)) {
        return false;
    }
    v = b;
    return true;
}

bool Text(const JsonValue& o, std::string_view key, std::string& v) {
    const JsonValue* m = o.Find(key);
    if (m == nullptr || m->kind != Kind::String) {
        return false;
    }
    v = m->text;
    return true;
}

const JsonValue* Member(const JsonValue& o, std::string_view key, Kind kind) {
    const JsonValue* m = o.Find(key);
    return m != nullptr && m->kind == kind ? m : nullptr;
}

bool ReadRunway(const JsonValue& o, std::optional<AnalysisRunway>& runway) {
    const JsonValue* r = o.Find("runway");
    if (r != nullptr && r->kind == Kind::Null) {
        runway.reset();
        return true;
    }
    if (r == nullptr || r->kind != Kind::Object) {
        return false;
    }
    AnalysisRunway w;
    const bool whole = Text(*r, "airport", w.airport) && Text(*r, "label", w.label) &&
                       Num(*r, "lat", w.latitudeDeg) && Num(*r, "lon", w.longitudeDeg) &&
                       Num(*r, "elevation_ft", w.elevationFt) &&
                       Num(*r, "heading_true_deg", w.headingTrueDeg) &&
                       Num(*r, "length_ft", w.lengthFt);
    runway = w;
    return whole;
}

bool ReadContact(const JsonValue* o, ContactPoint& c) {
    return o != nullptr && o->kind == Kind::Object && Num(*o, "time_s", c.timeS) &&
           Num(*o, "past_threshold_ft", c.pastThresholdFt) &&
           Num(*o, "right_of_centre_ft", c.rightOfCentreFt);
}

bool ReadBounce(const JsonValue& o, Bounce& b) {
    return o.kind == Kind::Object && Num(o, "lift_off_after_s", b.liftOffAfterS) &&
           Num(o, "height_ft", b.heightFt) && Num(o, "air_time_s", b.airTimeS) &&
           ReadContact(o.Find("contact"), b.contact) &&
           Num(o, "contact_sink_fpm", b.contactSinkRateFpm);
}

bool ReadGate(const JsonValue& o, ApproachGate& g) {
    return o.kind == Kind::Object && Num(o, "gate_ft", g.gateFt) && Flag(o, "reached", g.reached) &&
           Num(o, "time_s", g.timeS) && Num(o, "sink_fpm", g.sinkRateFpm) &&
           Num(o, "bank_deg", g.bankDeg) && Num(o, "airspeed_kt", g.airspeedKt) &&
           Num(o, "localizer_dots", g.localizerDots) &&
           Num(o, "glide_slope_dots", g.glideSlopeDots) && Flag(o, "sink_held", g.sinkRateHeld) &&
           Flag(o, "bank_held", g.bankHeld) && Flag(o, "localizer_held", g.localizerHeld) &&
           Flag(o, "glide_slope_held", g.glideSlopeHeld) && Flag(o, "passed", g.passed);
}

bool ReadBounces(const JsonValue& o, std::vector<Bounce>& bounces) {
    const JsonValue* list = Member(o, "bounces", Kind::Array);
    if (list == nullptr) {
        return false;
    }
    for (const JsonValue& item : list->items) {
        Bounce b;
        if (!ReadBounce(item, b)) {
            return false;
        }
        bounces.push_back(b);
    }
    return true;
}

bool ReadGates(const JsonValue& o, LandingMeasures& m) {
    const JsonValue* gates = Member(o, "gates", Kind::Array);
    return gates != nullptr && gates->items.size() == 2 && ReadGate(gates->items[0], m.gate1000) &&
           ReadGate(gates->items[1], m.gate500);
}

bool ReadMeasures(const JsonValue& o, LandingMeasures& m) {
    return ReadContact(o.Find("touchdown"), m.touchdown) &&
           Flag(o, "in_touchdown_zone", m.inTouchdownZone) &&
           Num(o, "touchdown_zone_ft", m.touchdownZoneFt) &&
           Num(o, "from_aiming_point_ft", m.fromAimingPointFt) &&
           Num(o, "fitted_rate_fpm", m.fittedRateFpm) &&
           Whole(o, "fitted_samples", m.fittedSamples) &&
           Num(o, "single_sample_rate_fpm", m.singleSampleRateFpm) && Num(o, "peak_g", m.peakG) &&
           ReadBounces(o, m.bounces) && Num(o, "float_time_s", m.floatTimeS) &&
           Num(o, "float_distance_ft", m.floatDistanceFt) && ReadGates(o, m);
}

// The column of each of the sample's fields, by the names the record lists; false when one
// is missing.
bool FieldColumns(const JsonValue& o, std::size_t (&columns)[kAnalysisFields], std::size_t& width) {
    const JsonValue* fields = Member(o, "fields", Kind::Array);
    if (fields == nullptr) {
        return false;
    }
    width = fields->items.size();
    for (std::size_t f = 0; f < kAnalysisFields; ++f) {
        columns[f] = width;
        for (std::size_t c = 0; c < width; ++c) {
            const JsonValue& name = fields->items[c];
            if (name.kind == Kind::String && name.text == kAnalysisData[f].key) {
                columns[f] = c;
            }
        }
        // Records written before the pitch was sampled lack only it: it reads as unknown.
        if (columns[f] == width && kAnalysisData[f].field != &AnalysisSample::pitchDeg) {
            return false;
        }
    }
    return true;
}

bool ReadSamples(const JsonValue& o, std::vector<AnalysisSample>& samples) {
    std::size_t columns[kAnalysisFields];
    std::size_t width = 0;
    const JsonValue* rows = Member(o, "samples", Kind::Array);
    if (rows == nullptr || !FieldColumns(o, columns, width)) {
        return false;
    }
    samples.reserve(rows->items.size());
    for (const JsonValue& row : rows->items) {
        if (row.kind != Kind::Array || row.items.size() != width) {
            return false;
        }
        AnalysisSample s;
        for (std::size_t f = 0; f < kAnalysisFields; ++f) {
            if (columns[f] == width) {
                s.*kAnalysisData[f].field = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            const JsonValue& cell = row.items[columns[f]];
            if (cell.kind != Kind::Number && cell.kind != Kind::Null) {
                return false;
            }
            s.*kAnalysisData[f].field =
                cell.kind == Kind::Number ? cell.number : std::numeric_limits<double>::quiet_NaN();
        }
        samples.push_back(s);
    }
    return true;
}

} // namespace

std::optional<LandingRecord> RecordFromJson(std::string_view line) {
    const std::optional<JsonValue> root = ParseJson(line);
    if (!root || root->kind != Kind::Object) {
        return std::nullopt;
    }
    LandingRecord r;
    if (!Whole(*root, "version", r.version) || r.version != LandingRecord::kVersion ||
        !ReadRunway(*root, r.runway) || !ReadMeasures(*root, r.measures) ||
        !Whole(*root, "contact_index", r.contactIndex) || !ReadSamples(*root, r.samples)) {
        return std::nullopt;
    }
    return r;
}

} // namespace analysis
