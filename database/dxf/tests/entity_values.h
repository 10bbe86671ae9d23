#pragma once
// The values of an imported entity under the names the ezdxf oracle prints
// them with: points by axis, counts, radii, angles, bulges, widths and texts.

#include "database/kventtypes.h"

#include <map>
#include <string>
#include <variant>

namespace dxftest {

using Value = std::variant<double, std::string>;
using Fields = std::map<std::string, Value>;

// The type name the oracle counts the entity under (LWPOLYLINE is a
// POLYLINE), or null for a type it leaves out.
const char* oracleTypeName(int32_t entity_type);

Fields entityValues(const entity& record);

}  // namespace dxftest
