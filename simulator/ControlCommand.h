// The `control` command's fields: the hand controls it moves, each checked against its travel.
//   {"cmd":"control","elevator":-0.1,"aileron":0,"throttle":0.4,"flaps":2,"brakes":0}
// Fields left out keep their positions.
#pragma once

#include "simulator/EventLog.h"
#include "simulator/HandInput.h"

#include <string>
#include <vector>

namespace simulator {

// The command's fields, one position for each control it names; false, with `error` saying why,
// when a field is unknown, not a number or outside its travel (then nothing is to change).
bool ParseControlCommand(const Json& command, std::vector<HandInput>& inputs, std::string& error);

} // namespace simulator
