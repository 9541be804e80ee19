// A client's data definitions: each datum resolved once, when it is added, to the variable and
// unit it is served in, and the encoding of a definition's values on the wire.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/server/VariableTable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wire {
class PacketWriter;
}

namespace simulator::server {

struct Datum {
    std::uint32_t type = 0;
    std::uint32_t datumId = 0;
    std::optional<VariableRef> variable; // none: the initial-position record
    Unit unit = kNumber;
};

using DataDefinition = std::vector<Datum>;

// A datum that cannot be served names the argument at fault (1-based, as exceptions count).
struct DatumResult {
    std::optional<Datum> datum;
    std::uint32_t exception = 0;
    std::uint32_t index = 0;
};

DatumResult ResolveDatum(const std::string& name, const std::optional<std::string>& units,
                         std::uint32_t type, std::uint32_t datumId);

// Bytes one element of the definition takes on the wire, without tags.
std::size_t DefinitionSize(const DataDefinition& def);

// The definition's values as the aircraft has them now, in definition order; with `tagged`
// each value follows its datum id.
void WriteDefinition(wire::PacketWriter& w, const DataDefinition& def, const ServedAircraft& a,
                     bool tagged);

// Writes one element of values to the aircraft; false when `data` is too short for it.
bool ApplyDefinition(std::span<const std::uint8_t> data, const DataDefinition& def,
                     ServedAircraft& a);

// The same for tagged data: pairs of datum id and value, in any order; false at an unknown id
// or a value cut short.
bool ApplyTaggedDefinition(std::span<const std::uint8_t> data, const DataDefinition& def,
                           ServedAircraft& a);

} // namespace simulator::server
