// The landing monitor: follows every approach from the flight samples, freezes the last
// airborne state before touchdown and calls the grading at the end of the roll. Everything
// here runs on the link thread, one message at a time, and takes no locks.
#pragma once

#include "landing/FlightRecords.h"

#include <cstdint>

// One flight sample reduced to whole numbers and single-precision angles.
struct DecodedSample {
    std::uint16_t groundSpeed; // knots
    std::uint16_t heightAgl;   // feet; a reading of -1.0 is held as 65,535
    float noseUpPitch;         // degrees, nose-up positive
    float bankAngle;           // degrees
    float heading;             // degrees magnetic
    bool onGround;
    float sideslip;         // degrees, track minus heading, within -180..+180
    std::uint16_t airspeed; // knots
    std::int16_t sinkRate;  // feet per minute, descent positive
};

// The ground speed and time of one flare mark.
struct SpeedMark {
    std::uint16_t groundSpeed; // knots
    std::int32_t timeMs;       // since local midnight; -1 while not taken
};

enum class MonitorState : std::int32_t {
    Idle = 0,               // waits for a climb above 500 ft
    Airborne = 1,           // waits for a descent below 300 ft
    StabilizedApproach = 2, // tracks the snapshot, the 50-ft mark and the largest sink rate
    Rollout = 3,            // takes the touchdown mark, waits for half the snapshot's airspeed
};

// The monitor's variables; they live for the whole run. Zero or false until the first sample.
struct LandingMonitor {
    MonitorState monitorState;
    DecodedSample currentSample;
    DecodedSample touchdownSnapshot;
    SpeedMark flareStartMark;
    SpeedMark touchdownMark;
    std::int16_t maxSinkRate;
    bool localizerValid;
    std::int32_t centerlineDeviation;
};

extern LandingMonitor g_landingMonitor;

// Called by the link with every sample of REQ_FLIGHT and REQ_LOCALIZER.
void OnFlightSample(const FlightSample& sample);
void OnLocalizerSample(const LocalizerSample& sample);

DecodedSample DecodeFlightSample(const FlightSample& sample);
// One step of the state machine on g_landingMonitor.currentSample.
void AdvanceMonitor();

// Distance from the 50-ft mark to the touchdown mark in feet, or -1 when a mark is missing.
std::int32_t FlareDistanceFeet();

// Puts the monitor in Idle, its first phase; the registration of the flight data calls it.
void ResetMonitorPhase();
// Returns every variable to its program-start value. Tests only.
void ResetLandingMonitorForTest();

// The monitor's two requests, made through the simulator port on the link thread.
// Takes the place of the running request 1: samples go on every visual frame after origin.
void RenewFlightSamples(std::uint32_t origin);
void RequestLocalizerSample();
