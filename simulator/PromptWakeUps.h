// The frame loop's thread asks the kernel to wake it on time for each frame.
#pragma once

namespace simulator {

// Two hints for the calling thread, each one the kernel may refuse (the loop runs the same
// without them): no timer slack, so the sleep ends at the frame's deadline rather than up to
// 50 us after it; and a scheduler slice about as long as a frame's work (half a millisecond
// with 64 clients), so that on a busy machine the waking loop preempts tasks running on the
// default, longer slice instead of queueing behind them, and then sends all of the frame's
// samples within its slice.
void AskForPromptWakeUps();

} // namespace simulator
