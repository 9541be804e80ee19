#include "simulator/server/DataDefinition.h"

#include "platform/simconnect/protocol/Protocol.h"
#include "simulator/server/InitPosition.h"
#include "simulator/server/SimConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace simulator::server {

namespace {

constexpr std::uint32_t kIndexName = 2;
constexpr std::uint32_t kIndexUnits = 3;
constexpr std::uint32_t kIndexType = 4;

bool IsNumericType(std::uint32_t type) {
    return type == kDataInt32 || type == kDataInt64 || type == kDataFloat32 || type == kDataFloat64;
}

std::size_t DatumSize(const Datum& d) {
    switch (d.type) {
    case kDataInt32:
    case kDataFloat32:
        return 4;
    case kDataInitPosition:
        return kInitPositionSize;
    default:
        return 8;
    }
}

// Integers take the value cut toward zero and held within their range.
template <typename Int> Int ToInteger(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::trunc(std::clamp(v, lo, hi)));
}

void WriteNumber(wire::PacketWriter& w, std::uint32_t type, double v) {
    switch (type) {
    case kDataInt32:
        w.U32(static_cast<std::uint32_t>(ToInteger<std::int32_t>(v)));
        break;
    case kDataInt64: {
        auto bits = static_cast<std::uint64_t>(ToInteger<std::int64_t>(v));
        w.U32(static_cast<std::uint32_t>(bits));
        w.U32(static_cast<std::uint32_t>(bits >> 32));
        break;
    }
    case kDataFloat32:
        w.F32(static_cast<float>(v));
        break;
    default:
        w.F64(v);
        break;
    }
}

double ReadNumber(wire::PacketReader& r, std::uint32_t type) {
    switch (type) {
    case kDataInt32:
        return static_cast<std::int32_t>(r.U32());
    case kDataInt64: {
        std::uint64_t lo = r.U32();
        std::uint64_t hi = r.U32();
        return static_cast<double>(static_cast<std::int64_t>(lo | hi << 32));
    }
    case kDataFloat32:
        return r.F32();
    default:
        return r.F64();
    }
}

DatumResult Fault(std::uint32_t exception, std::uint32_t index) {
    return DatumResult{std::nullopt, exception, index};
}

} // namespace

DatumResult ResolveDatum(const std::string& name, const std::optional<std::string>& units,
                         std::uint32_t type, std::uint32_t datumId) {
    if (FoldName(name) == "initial position") {
        if (type != kDataInitPosition) {
            return Fault(kExceptionInvalidDataType, kIndexType);
        }
        return DatumResult{Datum{type, datumId, std::nullopt, kNumber}, 0, 0};
    }
    auto variable = FindVariable(name);
    if (!variable) {
        return Fault(kExceptionNameUnrecognized, kIndexName);
    }
    auto unit = units ? FindUnit(*units) : std::nullopt;
    if (!unit || !UnitFits(*variable, *unit)) {
        return Fault(kExceptionNameUnrecognized, kIndexUnits);
    }
    if (!IsNumericType(type)) {
        return Fault(kExceptionInvalidDataType, kIndexType);
    }
    return DatumResult{Datum{type, datumId, variable, *unit}, 0, 0};
}

std::size_t DefinitionSize(const DataDefinition& def) {
    std::size_t size = 0;
    for (const Datum& d : def) {
        size += DatumSize(d);
    }
    return size;
}

void WriteDefinition(wire::PacketWriter& w, const DataDefinition& def, const ServedAircraft& a,
                     bool tagged) {
    for (const Datum& d : def) {
        if (tagged) {
            w.U32(d.datumId);
        }
        if (d.variable) {
            WriteNumber(w, d.type, ReadVariable(a, *d.variable, d.unit));
        } else {
            WriteInitPosition(w, CurrentPosition(a));
        }
    }
}

namespace {

void ApplyDatum(wire::PacketReader& r, std::span<const std::uint8_t> data, const Datum& d,
                ServedAircraft& a) {
    if (d.variable) {
        WriteVariable(a, *d.variable, d.unit, ReadNumber(r, d.type));
        return;
    }
    ApplyInitPosition(a, *ReadInitPosition(data.subspan(r.offset(), kInitPositionSize)));
    r.Skip(kInitPositionSize);
}

const Datum* FindDatum(const DataDefinition& def, std::uint32_t datumId) {
    for (const Datum& d : def) {
        if (d.datumId == datumId) {
            return &d;
        }
    }
    return nullptr;
}

} // namespace

bool ApplyDefinition(std::span<const std::uint8_t> data, const DataDefinition& def,
                     ServedAircraft& a) {
    if (data.size() < DefinitionSize(def)) {
        return false;
    }
    wire::PacketReader r(data);
    for (const Datum& d : def) {
        ApplyDatum(r, data, d, a);
    }
    return true;
}

bool ApplyTaggedDefinition(std::span<const std::uint8_t> data, const DataDefinition& def,
                           ServedAircraft& a) {
    wire::PacketReader r(data);
    while (r.remaining() > 0) {
        const Datum* d = FindDatum(def, r.U32());
        if (!r.ok() || d == nullptr || r.remaining() < DatumSize(*d)) {
            return false;
        }
        ApplyDatum(r, data, *d, a);
    }
    return true;
}

} // namespace simulator::server
