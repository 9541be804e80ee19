#include "simulator/ControlCommand.h"

#include <array>
#include <cmath>
#include <utility>

namespace simulator {

namespace {

struct ControlField {
    const char* name;
    HandAxis axis;
    double lo;
    double hi;
    bool whole; // a detent: whole numbers only
    const char* travel;
};

constexpr std::array<ControlField, 5> kFields = {{
    {"elevator", HandAxis::Elevator, -1.0, 1.0, false, "from -1 (nose down) to 1 (nose up)"},
    {"aileron", HandAxis::Aileron, -1.0, 1.0, false, "from -1 (left) to 1 (right)"},
    {"throttle", HandAxis::Throttle, 0.0, 1.0, false, "from 0 (idle) to 1 (full)"},
    {"flaps", HandAxis::Flaps, 0.0, kFullFlaps, true, "a detent from 0 (up) to 3 (full)"},
    {"brakes", HandAxis::Brakes, 0.0, 1.0, false, "from 0 (off) to 1 (full)"},
}};

constexpr const char* kFieldNames = "elevator, aileron, throttle, flaps, brakes";

const ControlField* FindField(const std::string& name) {
    for (const ControlField& f : kFields) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace

bool ParseControlCommand(const Json& command, std::vector<HandInput>& inputs, std::string& error) {
    std::vector<HandInput> given;
    for (const auto& [name, value] : command.items()) {
        if (name == "cmd") {
            continue;
        }
        const ControlField* field = FindField(name);
        if (field == nullptr) {
            error = "unknown control: " + name + " (" + kFieldNames + ")";
            return false;
        }
        if (!value.is_number()) {
            error = "control " + name + " needs a number " + field->travel;
            return false;
        }
        double v = value.get<double>();
        if (v < field->lo || v > field->hi || (field->whole && v != std::floor(v))) {
            error =
                "control " + name + " out of range: " + value.dump() + " (" + field->travel + ")";
            return false;
        }
        given.push_back({field->axis, v, false});
    }
    if (given.empty()) {
        error = std::string("control needs at least one of ") + kFieldNames;
        return false;
    }
    inputs = std::move(given);
    return true;
}

} // namespace simulator
