// Standard input as lines for the command handler. Reads only once the wait said it is ready, so
// the descriptor stays blocking and the shell's terminal is left as it was.
#pragma once

#include "simulator/Commands.h"

#include <string>

namespace simulator {

class CommandInput {
public:
    CommandInput(int fd, CommandHandler& handler) : fd_(fd), handler_(handler) {}

    int fd() const { return fd_; }
    // Reads once and hands over each complete line; false at the end of input.
    bool ReadAvailable();

private:
    int fd_;
    CommandHandler& handler_;
    std::string pending_;
    bool discarding_ = false; // inside a line that was too long
};

} // namespace simulator
