#include "simulator/ControlCommand.h"

#include <array>
#include <cmath>

namespace simulator {

namespace {

struct ControlField {
    const char* name;
    double lo;
    double hi;
    bool whole; // a detent: whole numbers only
    const char* travel;
};

constexpr std::array<ControlField, 5> kFields = {{
    {"elevator", -1.0, 1.0, false, "from -1 (nose down) to 1 (nose up)"},
    {"aileron", -1.0, 1.0, false, "from -1 (left) to 1 (right)"},
    {"throttle", 0.0, 1.0, false, "from 0 (idle) to 1 (full)"},
    {"flaps", 0.0, kFullFlaps, true, "a detent from 0 (up) to 3 (full)"},
    {"brakes", 0.0, 1.0, false, "from 0 (off) to 1 (full)"},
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

void Set(HandControls& h, const std::string& name, double value) {
    if (name == "elevator") {
        h.elevator = value;
    } else if (name == "aileron") {
        h.aileron = value;
    } else if (name == "throttle") {
        h.throttle = value;
    } else if (name == "flaps") {
        h.flaps = static_cast<int>(value);
    } else {
        h.brakes = value;
    }
}

} // namespace

bool ParseControlCommand(const Json& command, const HandControls& current, HandControls& result,
                         std::string& error) {
    HandControls h = current;
    int given = 0;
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
        Set(h, name, v);
        ++given;
    }
    if (given == 0) {
        error = std::string("control needs at least one of ") + kFieldNames;
        return false;
    }
    result = h;
    return true;
}

} // namespace simulator
