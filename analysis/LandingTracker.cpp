#include "analysis/LandingTracker.h"

#include "analysis/RunwayFrame.h"

#include <cmath>

namespace analysis {

namespace {

// Whole feet and knots, cut toward zero as the monitor decodes them; below zero reads as the
// monitor's 65,535.
std::int32_t Whole(double reading) {
    if (!(reading >= 0.0 && reading < 65536.0)) {
        return 65535;
    }
    return static_cast<std::int32_t>(reading);
}

bool Jumped(const AnalysisSample& from, const AnalysisSample& to) {
    return DistanceFt(from.latitudeDeg, from.longitudeDeg, to.latitudeDeg, to.longitudeDeg) >
           LandingTracker::kPlacementJumpFt;
}

} // namespace

std::optional<TrackedLanding> LandingTracker::Add(const AnalysisSample& s) {
    std::optional<TrackedLanding> ended;
    if (!samples_.empty() && Jumped(samples_.back(), s)) {
        ended = TakeLanding();
        samples_.clear();
    }
    samples_.push_back(s);
    Advance(s);
    if (graded_ && (s.groundSpeedKt < 1.0 || phase_ != Phase::Idle)) {
        ended = TakeLanding();
    }
    Trim();
    return ended;
}

std::optional<TrackedLanding> LandingTracker::Finish() {
    std::optional<TrackedLanding> ended = TakeLanding();
    *this = LandingTracker{};
    return ended;
}

std::optional<TrackedLanding> LandingTracker::TakeLanding() {
    if (!graded_) {
        return std::nullopt;
    }
    graded_ = false;
    if (contact_ >= samples_.size()) {
        return std::nullopt; // placed again while rolling: the touchdown's samples are gone
    }
    TrackedLanding landing{std::move(samples_), contact_};
    samples_.clear();
    if (phase_ != Phase::Idle && !landing.samples.empty()) {
        samples_.push_back(landing.samples.back()); // the climb that began the next flight
        landing.samples.pop_back();
    }
    return landing;
}

void LandingTracker::Advance(const AnalysisSample& s) {
    const std::int32_t height = Whole(s.heightAglFt);
    switch (phase_) {
    case Phase::Idle:
        phase_ = height > 500 ? Phase::Airborne : Phase::Idle;
        break;
    case Phase::Airborne:
        phase_ = height < 300 ? Phase::Approach : Phase::Airborne;
        break;
    case Phase::Approach:
        if (s.OnGround()) {
            phase_ = Phase::Rollout;
            contact_ = samples_.size() - 1;
        } else if (height > 500) {
            phase_ = Phase::Airborne;
        } else {
            snapshotAirspeed_ = Whole(s.airspeedKt);
        }
        break;
    case Phase::Rollout:
        if (Whole(s.airspeedKt) < snapshotAirspeed_ / 2) {
            graded_ = true;
            phase_ = Phase::Idle;
        } else if (height > 500) {
            phase_ = Phase::Airborne;
        }
        break;
    }
}

// Samples before an approach are dropped from the front once there are too many; a landing in
// progress keeps all of its own.
void LandingTracker::Trim() {
    if (samples_.size() <= kMaxSamples || phase_ == Phase::Rollout || graded_) {
        return;
    }
    samples_.erase(samples_.begin(),
                   samples_.begin() + static_cast<std::ptrdiff_t>(kMaxSamples / 10));
}

} // namespace analysis
