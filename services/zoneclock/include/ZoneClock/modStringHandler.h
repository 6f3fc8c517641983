#pragma once

#include "orlan/value/Variant.h"

namespace ZoneClock::modStringHandler {

// The value as a Boolean; False for whatever does not convert (Null, a text
// that is neither a number nor True or False). Nothing is reported.
bool VariantToBoolean(const orlan::Variant& value);

}  // namespace ZoneClock::modStringHandler
