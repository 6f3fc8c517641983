#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace orlan {

// Integers that a 64-bit signed integer holds without loss (not bool).
template <typename T>
concept WholeNumber =
    std::integral<T> && !std::same_as<T, bool> && (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));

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
    // The shortest decimal form of the double (the one that reads back as
    // it), rounded half to even at four places; so 0.1 is exactly 0.1 and
    // 922337203685477.0 exactly that. Raises Overflow outside the range.
    static Currency FromDouble(double value);
    // Exactly; raises Overflow beyond the 922337203685477 whole units.
    static Currency FromInteger(std::int64_t value);
    // Reads a plain invariant decimal text exactly: an optional sign, digits,
    // an optional point and more digits ("-123.4567", "12.", ".5"); no spaces,
    // no thousands separators, no exponent. More than four decimals round
    // half to even. nullopt for a text of any other form; Overflow (6) for a
    // number outside -922337203685477.5808 to 922337203685477.5807.
    static std::optional<Currency> Parse(std::string_view text);

    constexpr std::int64_t Scaled() const { return scaled_; }
    // The nearest double.
    double ToDouble() const;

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

    // Whole numbers take part exactly, as FromInteger makes them (3 is
    // 3.0000; one beyond the range raises Overflow); they compare exactly
    // whatever their size.
    template <WholeNumber T>
    friend Currency operator+(Currency a, T n) { return a + FromInteger(n); }
    template <WholeNumber T>
    friend Currency operator+(T n, Currency a) { return FromInteger(n) + a; }
    template <WholeNumber T>
    friend Currency operator-(Currency a, T n) { return a - FromInteger(n); }
    template <WholeNumber T>
    friend Currency operator-(T n, Currency a) { return FromInteger(n) - a; }
    template <WholeNumber T>
    friend Currency operator*(Currency a, T n) { return a * FromInteger(n); }
    template <WholeNumber T>
    friend Currency operator*(T n, Currency a) { return FromInteger(n) * a; }
    template <WholeNumber T>
    friend Currency operator/(Currency a, T n) { return a / FromInteger(n); }
    template <WholeNumber T>
    friend std::strong_ordering operator<=>(Currency a, T n) { return a.CompareWhole(n); }
    template <WholeNumber T>
    friend bool operator==(Currency a, T n) { return a.CompareWhole(n) == 0; }

private:
    std::strong_ordering CompareWhole(std::int64_t n) const;

    std::int64_t scaled_ = 0;
};

// Round(x, n) for money: n places (0 to 4), an exact half to the even digit.
Currency Round(Currency value, int numDecimalsAfterPoint = 0);

}  // namespace orlan
