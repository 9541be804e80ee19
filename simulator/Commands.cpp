#include "simulator/Commands.h"

#include "simulator/ControlCommand.h"
#include "simulator/JsonNesting.h"
#include "simulator/server/ServedRange.h"
#include "simulator/server/VariableTable.h"
#include "simulator/world/PilotStyle.h"

#include <utility>
#include <vector>

namespace simulator {

void CommandHandler::HandleLine(std::string_view line) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
        return;
    }
    if (!NestedWithin(line, kMaxCommandNesting)) {
        ReportError("nested more than " + std::to_string(kMaxCommandNesting) +
                    " levels deep: " + Quoted(line));
        return;
    }
    Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded() || !command.is_object()) {
        ReportError("not a JSON object: " + Quoted(line));
        return;
    }
    auto cmd = command.find("cmd");
    if (cmd == command.end() || !cmd->is_string()) {
        ReportError("a command needs \"cmd\"");
        return;
    }
    const std::string& name = cmd->get_ref<const std::string&>();
    if (name == "key") {
        Key(command);
    } else if (name == "state") {
        State(command);
    } else if (name == "pilot") {
        Pilot(command);
    } else if (name == "control") {
        Control(command);
    } else if (name == "pause" || name == "resume") {
        Pause(name == "pause");
    } else if (name == "quit") {
        quit_ = true;
    } else {
        ReportError("unknown command: " + name);
    }
}

// Names a line gave (a command, a variable, a style) are part of the message: it is bounded
// as a whole too, beyond what a quoted line and its words take.
void CommandHandler::ReportError(const std::string& message) {
    log_.Write(Json{{"event", "error"}, {"message", Quoted(message, 2 * kQuotedBytes)}});
}

void CommandHandler::Key(const Json& command) {
    auto input = command.find("input");
    if (input == command.end() || !input->is_string()) {
        ReportError("key needs \"input\", a text such as \"ctrl+shift+A\"");
        return;
    }
    server_.PressInput(input->get_ref<const std::string&>());
}

// Every variable is checked before any is set, so a bad line changes nothing.
void CommandHandler::State(const Json& command) {
    auto set = command.find("set");
    if (set == command.end() || !set->is_object()) {
        ReportError("state needs \"set\", an object of variable names and values");
        return;
    }
    std::vector<std::pair<server::VariableRef, double>> values;
    for (const auto& [name, value] : set->items()) {
        auto variable = server::FindVariable(name);
        if (!variable) {
            ReportError("unknown variable: " + name);
            return;
        }
        if (!value.is_number() && !value.is_boolean()) {
            ReportError("not a number: " + name);
            return;
        }
        values.emplace_back(*variable, value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0)
                                                          : value.get<double>());
    }
    ServedAircraft written = world_.aircraft;
    for (const auto& [variable, value] : values) {
        server::WriteVariable(written, variable, variable.def->canonical, value);
    }
    if (const char* field = server::OutOfRangeField(written)) {
        ReportError(std::string("out of range: ") + field);
        return;
    }
    world_.aircraft = written;
}

void CommandHandler::Pilot(const Json& command) {
    auto style = command.find("style");
    if (style == command.end() || !style->is_string()) {
        ReportError("pilot needs \"style\", one of " + std::string(world::PilotStyleNames()));
        return;
    }
    if (source_ == nullptr) {
        ReportError("no aircraft source to fly");
        return;
    }
    std::string refusal;
    if (!source_->SetPilotStyle(style->get_ref<const std::string&>(), refusal)) {
        ReportError(refusal);
    }
}

void CommandHandler::Control(const Json& command) {
    std::vector<HandInput> inputs;
    std::string error;
    if (!ParseControlCommand(command, inputs, error)) {
        ReportError(error);
        return;
    }
    if (source_ == nullptr) {
        ReportError("no aircraft source to fly");
        return;
    }
    if (!source_->MoveHandControls(inputs, error)) {
        ReportError(error);
    }
}

void CommandHandler::Pause(bool paused) {
    if (state_ == nullptr) {
        ReportError("nothing to pause");
        return;
    }
    state_->SetHold(paused);
}

} // namespace simulator
