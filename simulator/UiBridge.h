// What the simulator's window and its server thread hand each other: keys pressed in the
// window, the hand controls moved there, the wish to pause or quit, and the flight to show.
#pragma once

#include "simulator/FrameState.h"
#include "simulator/HandInput.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simulator {

class UiBridge {
public:
    // Window thread.
    void PressKey(const std::string& input) {
        std::lock_guard lock(mutex_);
        keys_.push_back(input);
    }
    void MoveControl(const HandInput& input) {
        std::lock_guard lock(mutex_);
        controls_.push_back(input);
    }
    void TogglePause() { ++pauseToggles_; }
    void PressTakeOver() { ++takeOvers_; }
    void RequestQuit() { quit_ = true; }
    std::optional<SourceView> View() const {
        std::lock_guard lock(mutex_);
        return state_ != nullptr ? std::optional(state_->View()) : std::nullopt;
    }

    // Server thread.
    std::vector<std::string> TakeKeys() {
        std::lock_guard lock(mutex_);
        return std::exchange(keys_, {});
    }
    std::vector<HandInput> TakeControls() {
        std::lock_guard lock(mutex_);
        return std::exchange(controls_, {});
    }
    // Whether the pause was toggled an odd number of times since the last call.
    bool TakePauseToggle() { return pauseToggles_.exchange(0) % 2 == 1; }
    // The take-over key's presses since the last call; each one hands the controls over.
    unsigned TakeTakeOvers() { return takeOvers_.exchange(0); }
    bool QuitRequested() const { return quit_; }
    // The frame loop's state the window is drawn from, or null once it ends.
    void SetState(const FrameState* state) {
        std::lock_guard lock(mutex_);
        state_ = state;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> keys_;
    std::vector<HandInput> controls_;
    std::atomic<unsigned> pauseToggles_{0};
    std::atomic<unsigned> takeOvers_{0};
    const FrameState* state_ = nullptr;
    std::atomic<bool> quit_{false};
};

} // namespace simulator
