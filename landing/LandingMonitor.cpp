#include "landing/LandingMonitor.h"

#include "landing/GradeLanding.h"
#include "landing/LocalClock.h"

#include <limits>

LandingMonitor g_landingMonitor{};

namespace {

constexpr std::int32_t kMillisecondsPerDay = 86'400'000;

// Truncates toward zero to 32 bits. A reading outside that range, or not a number, gives 0,
// as every other conversion of the program does, rather than undefined behaviour.
std::int32_t TruncateToInt32(double reading) {
    if (reading > -2147483649.0 && reading < 2147483648.0) {
        return static_cast<std::int32_t>(reading);
    }
    return 0;
}

// The low 16 bits of the truncated reading: the reading modulo 65,536.
std::uint16_t TruncateToUint16(double reading) {
    return static_cast<std::uint16_t>(TruncateToInt32(reading));
}

// Track minus heading, brought once into -180..+180 so a landing whose heading and track lie
// on both sides of north keeps its small sideslip; exactly +-180 stay as they are.
double WrappedSideslip(double track, double heading) {
    double difference = track - heading;
    if (difference > 180.0) {
        difference -= 360.0;
    } else if (difference < -180.0) {
        difference += 360.0;
    }
    return difference;
}

SpeedMark TakeMark(const DecodedSample& sample) {
    return {sample.groundSpeed, LocalClockMs()};
}

void EnterAirborne(LandingMonitor& m) {
    RenewFlightSamples(30);
    m.monitorState = MonitorState::Airborne;
}

void AdvanceIdle(LandingMonitor& m) {
    if (m.currentSample.heightAgl > 500) {
        EnterAirborne(m);
    }
}

void AdvanceAirborne(LandingMonitor& m) {
    if (m.currentSample.heightAgl < 300) {
        RenewFlightSamples(1);
        m.flareStartMark.timeMs = -1;
        m.touchdownMark.timeMs = -1;
        m.maxSinkRate = 0;
        m.monitorState = MonitorState::StabilizedApproach;
    }
}

void AdvanceStabilizedApproach(LandingMonitor& m) {
    const DecodedSample& s = m.currentSample;
    if (s.onGround) {
        RenewFlightSamples(1);
        RequestLocalizerSample();
        m.monitorState = MonitorState::Rollout;
    } else if (s.heightAgl > 500) {
        EnterAirborne(m);
    } else {
        m.touchdownSnapshot = s;
        if (m.flareStartMark.timeMs < 0 && s.heightAgl <= 50) {
            m.flareStartMark = TakeMark(s);
        }
        if (s.sinkRate > m.maxSinkRate) {
            m.maxSinkRate = s.sinkRate;
        }
    }
}

void AdvanceRollout(LandingMonitor& m) {
    const DecodedSample& s = m.currentSample;
    if (s.airspeed < m.touchdownSnapshot.airspeed / 2) {
        GradeLanding();
        RenewFlightSamples(30);
        m.monitorState = MonitorState::Idle;
    } else if (s.heightAgl > 500) {
        EnterAirborne(m);
    } else {
        if (m.touchdownMark.timeMs < 0) {
            m.touchdownMark = TakeMark(s);
        }
        if (!s.onGround) {
            m.touchdownMark.timeMs = -1;
        }
    }
}

} // namespace

void OnFlightSample(const FlightSample& sample) {
    g_landingMonitor.currentSample = DecodeFlightSample(sample);
    AdvanceMonitor();
}

void OnLocalizerSample(const LocalizerSample& sample) {
    g_landingMonitor.localizerValid = sample.hasLocalizer != 0.0;
    g_landingMonitor.centerlineDeviation = TruncateToInt32(sample.cdi);
}

DecodedSample DecodeFlightSample(const FlightSample& sample) {
    DecodedSample d;
    d.groundSpeed = TruncateToUint16(sample.groundVelocity);
    d.heightAgl = TruncateToUint16(sample.altAboveGround);
    d.noseUpPitch = -static_cast<float>(sample.pitch);
    d.bankAngle = static_cast<float>(sample.bank);
    d.heading = static_cast<float>(sample.headingMagnetic);
    d.onGround = sample.simOnGround != 0.0;
    d.sideslip =
        static_cast<float>(WrappedSideslip(sample.groundTrackMagnetic, sample.headingMagnetic));
    d.airspeed = TruncateToUint16(sample.airspeedIndicated);
    // Climb positive on the wire, descent positive here: negate the low 16 bits.
    d.sinkRate = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(0u - TruncateToUint16(sample.verticalSpeed)));
    return d;
}

void AdvanceMonitor() {
    LandingMonitor& m = g_landingMonitor;
    switch (m.monitorState) {
    case MonitorState::Idle:
        AdvanceIdle(m);
        break;
    case MonitorState::Airborne:
        AdvanceAirborne(m);
        break;
    case MonitorState::StabilizedApproach:
        AdvanceStabilizedApproach(m);
        break;
    case MonitorState::Rollout:
        AdvanceRollout(m);
        break;
    }
}

std::int32_t FlareDistanceFeet() {
    const SpeedMark& start = g_landingMonitor.flareStartMark;
    const SpeedMark& touchdown = g_landingMonitor.touchdownMark;
    if (start.timeMs < 0 || touchdown.timeMs < 0) {
        return -1;
    }
    std::int32_t interval = touchdown.timeMs - start.timeMs;
    if (interval < 0) { // midnight passed between the marks
        interval += kMillisecondsPerDay;
    }
    const std::int32_t average = (start.groundSpeed + touchdown.groundSpeed) / 2;
    const std::int32_t speedFactor = average * 6076 / 1000; // thousands of feet per hour
    // 64 bits, so marks far apart still give their distance; only a distance beyond the
    // 32-bit range (thousands of knots for hours) is held at its largest value.
    const std::int64_t distance = std::int64_t{speedFactor} * interval / 3600;
    if (distance > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(distance);
}

void ResetMonitorPhase() {
    g_landingMonitor.monitorState = MonitorState::Idle;
}

void ResetLandingMonitorForTest() {
    g_landingMonitor = LandingMonitor{};
}
