#include "orlan/value/Rounding.h"

#include <cmath>
#include <optional>

#include "DecimalNumber.h"
#include "orlan/value/RuntimeError.h"

namespace orlan {
namespace {

// Rounds the shortest decimal form of x, so that a half is judged on the
// digits the amount was entered with.
double RoundDecimal(double x, int places, decimal::HalfRule rule) {
    if (places < 0) Raise(err::InvalidProcedureCall);
    if (!std::isfinite(x) || x == 0.0) return x;
    const std::optional<double> rounded =
        decimal::ToDouble(decimal::RoundToPlaces(decimal::FromDouble(x), places, rule));
    if (!rounded) Raise(err::Overflow);
    return *rounded == 0.0 ? 0.0 : *rounded;  // no negative zero
}

}  // namespace

double Round(double x, int numDecimalsAfterPoint) {
    return RoundDecimal(x, numDecimalsAfterPoint, decimal::HalfRule::ToEven);
}

double RoundHalfAwayFromZero(double x, int numDecimalsAfterPoint) {
    return RoundDecimal(x, numDecimalsAfterPoint, decimal::HalfRule::AwayFromZero);
}

}  // namespace orlan
