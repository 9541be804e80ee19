// A simulator port that records every call in order and answers as it is told: for tests and
// for replays, where no simulator is behind the logic.
#pragma once

#include "platform/simport/SimPort.h"

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace platform::simport {

struct SimPortCall {
    enum class Kind {
        IsConnected,
        PlaceUserAircraft,
        FlightSamples,
        LocalizerSample,
        Weather,
        Text
    };
    Kind kind = Kind::IsConnected;
    StartPosition position{}; // PlaceUserAircraft
    std::uint32_t number = 0; // FlightSamples: the origin; Weather: the transition seconds
    std::string text;         // Weather: the METAR; Text: the text
    float seconds = 0.0f;     // Text
    bool operator==(const SimPortCall&) const = default;

    static SimPortCall Connected() { return Of(Kind::IsConnected); }
    static SimPortCall Place(const StartPosition& position) {
        SimPortCall call = Of(Kind::PlaceUserAircraft);
        call.position = position;
        return call;
    }
    static SimPortCall Samples(std::uint32_t origin) {
        SimPortCall call = Of(Kind::FlightSamples);
        call.number = origin;
        return call;
    }
    static SimPortCall Localizer() { return Of(Kind::LocalizerSample); }
    static SimPortCall Weather(std::string metar, std::uint32_t transitionSeconds) {
        SimPortCall call = Of(Kind::Weather);
        call.number = transitionSeconds;
        call.text = std::move(metar);
        return call;
    }
    static SimPortCall Text(std::string text, float seconds) {
        SimPortCall call = Of(Kind::Text);
        call.text = std::move(text);
        call.seconds = seconds;
        return call;
    }

private:
    static SimPortCall Of(Kind kind) {
        SimPortCall call;
        call.kind = kind;
        return call;
    }
};

// One line per call in test failures: the kind and what was passed.
void PrintTo(const SimPortCall& call, std::ostream* os);

class RecordingSimPort final : public SimPort {
public:
    bool IsConnected() override;
    void PlaceUserAircraft(const StartPosition& position) override;
    void RequestFlightSamples(std::uint32_t origin) override;
    void RequestLocalizerSample() override;
    bool SetGlobalWeather(const std::string& metar, std::uint32_t transitionSeconds) override;
    void ShowText(const std::string& text, float seconds) override;

    // What IsConnected and SetGlobalWeather answer from now on; both true at first.
    void SetConnected(bool connected);
    void SetWeatherResult(bool succeeds);

    std::vector<SimPortCall> Calls() const;
    void ClearCalls();

private:
    void Record(SimPortCall call);

    mutable std::mutex mutex_;
    std::vector<SimPortCall> calls_;
    bool connected_ = true;
    bool weatherSucceeds_ = true;
};

} // namespace platform::simport
