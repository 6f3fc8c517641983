#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace orlan {

// A money amount: a 64-bit count of ten-thousandths. Arithmetic is checked
// and raises Overflow (6); division by zero raises error 11.
class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromScaled(std::int64_t scaled) {
        Currency c;
        c.scaled_ = scaled;
        return c;
    }
    // Rounds half to even at four places; raises Overflow outside the range.
    static Currency FromDouble(double value);

    constexpr std::int64_t Scaled() const { return scaled_; }
    double ToDouble() const { return static_cast<double>(scaled_) / kScale; }

    // The general text form: no thousands separator, only the decimals needed.
    std::string ToString() const;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Products and quotients are rounded half to even at four places.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t scaled_ = 0;
};

// Round(x, n) for money: n places (0 to 4), an exact half to the even digit.
Currency Round(Currency value, int numDecimalsAfterPoint = 0);

}  // namespace orlan
