#include "orlan/value/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "orlan/value/RuntimeError.h"

namespace orlan {
namespace {

enum class HalfRule { ToEven, AwayFromZero };

double RoundDecimal(double x, int places, HalfRule rule) {
    if (places < 0) Raise(err::InvalidProcedureCall);
    if (!std::isfinite(x) || x == 0.0) return x;

    // Shortest round-trip form: d.ddddde[+-]xx
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + ePos + 1);

    // value = 0.digits * 10^(exponent + 1); keep the digits before the cut.
    const int keep = exponent + 1 + places;
    if (keep >= static_cast<int>(digits.size())) return x;
    if (keep < 0) return 0.0;

    std::uint64_t kept = 0;
    for (int i = 0; i < keep; ++i) kept = kept * 10 + static_cast<unsigned>(digits[i] - '0');
    const int first = digits[keep] - '0';
    bool restNonZero = false;
    for (std::size_t i = keep + 1; i < digits.size(); ++i)
        if (digits[i] != '0') restNonZero = true;

    bool up = false;
    if (first > 5 || (first == 5 && restNonZero)) up = true;
    else if (first == 5) up = rule == HalfRule::AwayFromZero || (kept % 2) == 1;
    if (up) ++kept;

    std::string out = std::to_string(kept) + "e" + std::to_string(-places);
    double value = std::strtod(out.c_str(), nullptr);
    return x < 0 ? -value : value;
}

}  // namespace

double Round(double x, int numDecimalsAfterPoint) {
    double r = RoundDecimal(x, numDecimalsAfterPoint, HalfRule::ToEven);
    return r == 0.0 ? 0.0 : r;  // no negative zero
}

double RoundHalfAwayFromZero(double x, int numDecimalsAfterPoint) {
    double r = RoundDecimal(x, numDecimalsAfterPoint, HalfRule::AwayFromZero);
    return r == 0.0 ? 0.0 : r;
}

}  // namespace orlan
