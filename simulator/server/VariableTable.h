// The simulation variables the simulator serves: each name with its canonical unit and how it
// is read from and written to the aircraft. Names compare without regard to case; indexed
// names carry their index after a colon ("NAV CDI:1"), and an index left out means 1.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/server/Units.h"

#include <optional>
#include <string_view>

namespace simulator::server {

struct VariableDef {
    std::string_view name;
    Unit canonical;
    bool indexed;
    double (*get)(const ServedAircraft& a, int index);
    void (*set)(ServedAircraft& a, int index, double value);
};

struct VariableRef {
    const VariableDef* def;
    int index; // 0-based
};

std::optional<VariableRef> FindVariable(std::string_view name);

// Whether a variable may be served in `unit`: same dimension, and any number or bool for a
// number or bool.
bool UnitFits(const VariableRef& var, const Unit& unit);

// The variable's value in `unit`, and a value in `unit` written to the aircraft.
double ReadVariable(const ServedAircraft& a, const VariableRef& var, const Unit& unit);
void WriteVariable(ServedAircraft& a, const VariableRef& var, const Unit& unit, double value);

} // namespace simulator::server
