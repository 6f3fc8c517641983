#include "ZoneClock/modStringHandler.h"

#include "orlan/value/Conversions.h"

namespace ZoneClock::modStringHandler {

bool VariantToBoolean(const orlan::Variant& value) {
    try {
        return orlan::CBool(value);
    } catch (...) {
        return false;
    }
}

}  // namespace ZoneClock::modStringHandler
