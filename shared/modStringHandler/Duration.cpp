/*
 * Splits seconds into whole hours, then whole minutes, then the rest, leaving out parts that are
 * zero: 3665 gives "1hrs 1mins 5secs".
 */
#include <cmath>

#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modStringHandler {
namespace {

constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;
// The hours are counted in 16 bits.
constexpr double kMostHours = 32767;

}  // namespace

std::string FormatDuration(double seconds) {
    std::string text;
    double hours = 0;
    if (seconds / kSecondsPerHour >= 1) {
        hours = std::floor(seconds / kSecondsPerHour);
        // Raised before any text is returned, so the largest accepted hour count is 32767.
        if (hours > kMostHours) orlan::Raise(orlan::err::Overflow);
        text += orlan::CStr(orlan::Variant(hours)) + "hrs ";
    }
    double rest = seconds - hours * kSecondsPerHour;
    double minutes = 0;
    if (rest / kSecondsPerMinute >= 1) {
        minutes = std::floor(rest / kSecondsPerMinute);
        text += orlan::CStr(orlan::Variant(minutes)) + "mins ";
    }
    rest -= minutes * kSecondsPerMinute;
    // Zero or negative input gives an empty text, and 3600 gives "1hrs " with its trailing blank.
    if (rest > 0) text += orlan::CStr(orlan::Variant(rest)) + "secs";
    return text;
}

}  // namespace OrlanShared::modStringHandler
