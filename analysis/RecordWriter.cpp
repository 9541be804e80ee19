#include "analysis/JsonValue.h"
#include "analysis/Measures.h"
#include "analysis/RecordJson.h"

namespace analysis {

namespace {

// Writes members of one object, a comma before each but the first.
class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
    ~ObjectWriter() { out_ += '}'; }
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;

    std::string& Key(std::string_view key) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        AppendJsonString(out_, key);
        out_ += ':';
        return out_;
    }
    void Number(std::string_view key, double v) { AppendJsonNumber(Key(key), v); }
    void Number(std::string_view key, const std::optional<double>& v) {
        if (v) {
            Number(key, *v);
        } else {
            Key(key) += "null";
        }
    }
    void Flag(std::string_view key, bool v) { Key(key) += v ? "true" : "false"; }
    void Flag(std::string_view key, const std::optional<bool>& v) {
        if (v) {
            Flag(key, *v);
        } else {
            Key(key) += "null";
        }
    }
    void Text(std::string_view key, std::string_view v) { AppendJsonString(Key(key), v); }

private:
    std::string& out_;
    bool first_ = true;
};

void WriteRunway(std::string& out, const AnalysisRunway& r) {
    ObjectWriter o(out);
    o.Text("airport", r.airport);
    o.Text("label", r.label);
    o.Number("lat", r.latitudeDeg);
    o.Number("lon", r.longitudeDeg);
    o.Number("elevation_ft", r.elevationFt);
    o.Number("heading_true_deg", r.headingTrueDeg);
    o.Number("length_ft", r.lengthFt);
}

void WriteContact(std::string& out, const ContactPoint& c) {
    ObjectWriter o(out);
    o.Number("time_s", c.timeS);
    o.Number("past_threshold_ft", c.pastThresholdFt);
    o.Number("right_of_centre_ft", c.rightOfCentreFt);
}

void WriteBounce(std::string& out, const Bounce& b) {
    ObjectWriter o(out);
    o.Number("lift_off_after_s", b.liftOffAfterS);
    o.Number("height_ft", b.heightFt);
    o.Number("air_time_s", b.airTimeS);
    WriteContact(o.Key("contact"), b.contact);
    o.Number("contact_sink_fpm", b.contactSinkRateFpm);
}

void WriteGate(std::string& out, const ApproachGate& g) {
    ObjectWriter o(out);
    o.Number("gate_ft", g.gateFt);
    o.Flag("reached", g.reached);
    o.Number("time_s", g.timeS);
    o.Number("sink_fpm", g.sinkRateFpm);
    o.Number("bank_deg", g.bankDeg);
    o.Number("airspeed_kt", g.airspeedKt);
    o.Number("localizer_dots", g.localizerDots);
    o.Number("glide_slope_dots", g.glideSlopeDots);
    o.Flag("sink_held", g.sinkRateHeld);
    o.Flag("bank_held", g.bankHeld);
    o.Flag("localizer_held", g.localizerHeld);
    o.Flag("glide_slope_held", g.glideSlopeHeld);
    o.Flag("passed", g.passed);
}

void WriteCriteria(std::string& out) {
    ObjectWriter o(out);
    o.Number("max_sink_fpm", kGateCriteria.maxSinkRateFpm);
    o.Number("max_bank_deg", kGateCriteria.maxBankDeg);
    o.Number("max_dots", kGateCriteria.maxDots);
    o.Text("source", kGateSource);
}

void WriteMeasures(ObjectWriter& o, const LandingMeasures& m) {
    WriteContact(o.Key("touchdown"), m.touchdown);
    o.Flag("in_touchdown_zone", m.inTouchdownZone);
    o.Number("touchdown_zone_ft", m.touchdownZoneFt);
    o.Number("from_aiming_point_ft", m.fromAimingPointFt);
    o.Number("fitted_rate_fpm", m.fittedRateFpm);
    o.Number("fitted_samples", m.fittedSamples);
    o.Number("single_sample_rate_fpm", m.singleSampleRateFpm);
    o.Number("peak_g", m.peakG);
    std::string& bounces = o.Key("bounces");
    bounces += '[';
    for (std::size_t i = 0; i < m.bounces.size(); ++i) {
        bounces += i == 0 ? "" : ",";
        WriteBounce(bounces, m.bounces[i]);
    }
    bounces += ']';
    o.Number("float_time_s", m.floatTimeS);
    o.Number("float_distance_ft", m.floatDistanceFt);
    std::string& gates = o.Key("gates");
    gates += '[';
    WriteGate(gates, m.gate1000);
    gates += ',';
    WriteGate(gates, m.gate500);
    gates += ']';
}

void WriteSamples(ObjectWriter& o, const std::vector<AnalysisSample>& samples) {
    std::string& fields = o.Key("fields");
    fields += '[';
    for (std::size_t f = 0; f < kAnalysisFields; ++f) {
        fields += f == 0 ? "" : ",";
        AppendJsonString(fields, kAnalysisData[f].key);
    }
    fields += ']';
    std::string& rows = o.Key("samples");
    rows += '[';
    for (std::size_t i = 0; i < samples.size(); ++i) {
        rows += i == 0 ? "[" : ",[";
        for (std::size_t f = 0; f < kAnalysisFields; ++f) {
            rows += f == 0 ? "" : ",";
            AppendJsonNumber(rows, samples[i].*kAnalysisData[f].field);
        }
        rows += ']';
    }
    rows += ']';
}

} // namespace

std::string RecordToJson(const LandingRecord& record) {
    std::string out;
    {
        ObjectWriter o(out);
        o.Number("version", record.version);
        if (record.runway) {
            WriteRunway(o.Key("runway"), *record.runway);
        } else {
            o.Key("runway") += "null";
        }
        WriteMeasures(o, record.measures);
        WriteCriteria(o.Key("criteria"));
        o.Number("contact_index", static_cast<double>(record.contactIndex));
        WriteSamples(o, record.samples);
    }
    return out;
}

} // namespace analysis
