// The JSON commands of standard input, one object per line:
//   {"cmd":"key","input":"ctrl+shift+A"}       presses an input
//   {"cmd":"state","set":{"VERTICAL SPEED":-700}} sets variables in their canonical units
//   {"cmd":"pilot","style":"firm"}               changes the automatic pilot's style
//   {"cmd":"control","elevator":0.1,...}         moves the hand controls (ControlCommand.h)
//   {"cmd":"pause"} / {"cmd":"resume"}           stops and restarts the frames' flight and data
//   {"cmd":"quit"}                               ends the simulator
// A line that is not such a command gives an "error" event and changes nothing.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/FrameState.h"
#include "simulator/server/SimServer.h"
#include "simulator/server/SimWorld.h"

#include <string_view>

namespace simulator {

class CommandHandler {
public:
    CommandHandler(server::SimWorld& world, server::SimServer& server, EventLog& log)
        : world_(world), server_(server), log_(log) {}

    // The aircraft source the pilot and control commands reach, and the frame loop's state the
    // pause commands hold; without them (or where the source refuses) they are refused.
    void SetSource(AircraftSource* source, FrameState* state) {
        source_ = source;
        state_ = state;
    }

    void HandleLine(std::string_view line);
    void ReportError(const std::string& message);
    bool quitRequested() const { return quit_; }

private:
    void Key(const Json& command);
    void State(const Json& command);
    void Pilot(const Json& command);
    void Control(const Json& command);
    void Pause(bool paused);

    server::SimWorld& world_;
    server::SimServer& server_;
    EventLog& log_;
    AircraftSource* source_ = nullptr;
    FrameState* state_ = nullptr;
    bool quit_ = false;
};

} // namespace simulator
