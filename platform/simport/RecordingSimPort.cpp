#include "platform/simport/RecordingSimPort.h"

namespace platform::simport {

void PrintTo(const SimPortCall& call, std::ostream* os) {
    using Kind = SimPortCall::Kind;
    switch (call.kind) {
    case Kind::IsConnected:
        *os << "IsConnected()";
        break;
    case Kind::PlaceUserAircraft: {
        const StartPosition& p = call.position;
        *os << "PlaceUserAircraft(" << p.Latitude << ", " << p.Longitude << ", " << p.Altitude
            << ", " << p.Pitch << ", " << p.Bank << ", " << p.Heading << ", " << p.OnGround << ", "
            << p.Airspeed << ")";
        break;
    }
    case Kind::FlightSamples:
        *os << "RequestFlightSamples(" << call.number << ")";
        break;
    case Kind::LocalizerSample:
        *os << "RequestLocalizerSample()";
        break;
    case Kind::Weather:
        *os << "SetGlobalWeather(\"" << call.text << "\", " << call.number << ")";
        break;
    case Kind::Text:
        *os << "ShowText(\"" << call.text << "\", " << call.seconds << ")";
        break;
    }
}

bool RecordingSimPort::IsConnected() {
    Record(SimPortCall::Connected());
    std::lock_guard lock(mutex_);
    return connected_;
}

void RecordingSimPort::PlaceUserAircraft(const StartPosition& position) {
    Record(SimPortCall::Place(position));
}

void RecordingSimPort::RequestFlightSamples(std::uint32_t origin) {
    Record(SimPortCall::Samples(origin));
}

void RecordingSimPort::RequestLocalizerSample() {
    Record(SimPortCall::Localizer());
}

bool RecordingSimPort::SetGlobalWeather(const std::string& metar, std::uint32_t transitionSeconds) {
    Record(SimPortCall::Weather(metar, transitionSeconds));
    std::lock_guard lock(mutex_);
    return weatherSucceeds_;
}

void RecordingSimPort::ShowText(const std::string& text, float seconds) {
    Record(SimPortCall::Text(text, seconds));
}

void RecordingSimPort::SetConnected(bool connected) {
    std::lock_guard lock(mutex_);
    connected_ = connected;
}

void RecordingSimPort::SetWeatherResult(bool succeeds) {
    std::lock_guard lock(mutex_);
    weatherSucceeds_ = succeeds;
}

std::vector<SimPortCall> RecordingSimPort::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingSimPort::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void RecordingSimPort::Record(SimPortCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

} // namespace platform::simport
