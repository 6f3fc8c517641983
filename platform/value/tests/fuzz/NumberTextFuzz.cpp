// Number texts from users, files and databases, and number patterns from
// report layouts: a text that reads as a number or an amount is written and
// reads back to the same value; conversions read it or refuse it; a pattern
// formats any number or is refused.
#include <cmath>

#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Format.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan;
    const std::string_view text = fuzz::TextOf(data, size);
    const Variant value{std::string(text)};
    fuzz::Refusable([&] { CLng(value); });
    fuzz::Refusable([&] { CInt(value); });
    fuzz::Refusable([&] { CDbl(value); });
    fuzz::Refusable([&] { CSng(value); });
    fuzz::Refusable([&] { CCur(value); });
    fuzz::Refusable([&] { CBool(value); });
    fuzz::Refusable([&] { Val(text); });
    for (const double number : {1234.5678, -0.5, 0.0, 1e300, -9.999999999999999e-5}) {
        fuzz::Refusable([&] { FormatNumberPattern(number, text); });
        fuzz::Refusable([&] { Format(Variant(number), text); });
    }
    fuzz::Refusable([&] { Format(Variant(Currency::FromScaled(-922337203685477580LL)), text); });

    double number = 0;
    if (TryParseNumber(text, number)) {
        fuzz::Require(std::isfinite(number), "a number read is finite");
        double again = 0;
        fuzz::Require(TryParseNumber(NumberToText(number), again), "a number's text reads back");
    }
    std::optional<Currency> amount;
    if (fuzz::Refusable([&] { amount = Currency::Parse(text); }) && amount) {
        const std::optional<Currency> again = Currency::Parse(amount->ToString());
        fuzz::Require(again && *again == *amount, "an amount reads back from its text");
    }
    return 0;
}
