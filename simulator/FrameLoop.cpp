#include "simulator/FrameLoop.h"

#include <string>
#include <vector>

namespace simulator {

FrameLoop::FrameLoop(server::SimServer& server, server::SimWorld& world, AircraftSource& source,
                     EventLog& log, UiBridge* ui)
    : server_(server), source_(source), step_(world, source, log), ui_(ui) {}

void FrameLoop::RunReadyFrames(Clock::time_point now) {
    while (source_.FrameReady(now)) {
        Frame();
    }
    step_.NoteStall();
}

void FrameLoop::Frame() {
    ++frames_;
    if (ui_ != nullptr) {
        for (const std::string& key : ui_->TakeKeys()) {
            server_.PressInput(key);
        }
        TakeHandInput(*ui_, source_, State());
    }
    bool serve = step_.Advance();
    for (const std::string& input : source_.TakeInputEvents()) {
        server_.PressInput(input);
    }
    if (serve) {
        server_.ServeFrame();
    }
}

void TakeHandInput(UiBridge& ui, AircraftSource& source, FrameState& state) {
    std::vector<HandInput> controls = ui.TakeControls();
    std::string refusal;
    if (!controls.empty()) {
        source.MoveHandControls(controls, refusal);
    }
    for (unsigned i = ui.TakeTakeOvers(); i > 0; --i) {
        source.TakeOver(refusal);
    }
    if (ui.TakePauseToggle()) {
        state.SetHold(!state.Hold());
    }
}

} // namespace simulator
