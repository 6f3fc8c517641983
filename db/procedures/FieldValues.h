#pragma once

// How procedure bodies read a field that may be Null or Empty.
#include <string>

#include "orlan/value/Value.h"

namespace orlan::procedures {

inline bool IsSet(const Variant& value) { return !value.IsNull() && !value.IsEmpty(); }
inline double NumberOrZero(const Variant& value) { return IsSet(value) ? CDbl(value) : 0.0; }
inline std::string TextOrEmpty(const Variant& value) { return IsSet(value) ? CStr(value) : std::string(); }
inline bool IsTrue(const Variant& value) { return IsSet(value) && CBool(value); }

}  // namespace orlan::procedures
