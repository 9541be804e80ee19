// A landing flown as a pilot would fly it, under Xvfb: vrek-sim with its window and the trainer
// as two programs. "Automatic Save" is checked and Set! pressed in the trainer's window, the
// checklist closed, Ctrl+Shift+A pressed in vrek-sim's window; the automatic pilot lands, and
// the trainer's one report line in vrek-sim and its one block in the report file agree with the
// touchdown truth. Shared by the runs against each simulator vrek-sim stands in for.
#pragma once

namespace vrektest {

struct PilotRun {
    // vrek-sim's --as and the Simulator key of the trainer's SimConnect.cfg; null: neither.
    const char* as = nullptr;
    const char* simulatorKey = nullptr;
    // The simulator takes neither text nor weather: the trainer also sets the weather (Alt+T),
    // and each of those calls must be reported as having had no effect.
    bool retiresTextAndWeather = false;
    // The aircraft comes from the fake X-Plane (its flight model flown by the built-in pilot)
    // through vrek-sim --xplane, and vrek-sim's texts go to it as alerts.
    bool throughXPlane = false;
};

void FlyOneLandingAsAPilot(const PilotRun& run);

} // namespace vrektest
