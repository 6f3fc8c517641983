// Cells as the back ends hand them over (a server's text, an integer) come
// out as the general conversion to the column's type makes them, whichever
// road the reading takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "ValueCodec.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

// The value, or the number of the error it raised.
struct Outcome {
    Variant value;
    long error = 0;
};

template <typename Read>
Outcome OutcomeOf(Read read) {
    try {
        return {read(), 0};
    } catch (const RuntimeError& error) {
        return {Variant(), error.Number()};
    }
}

void ExpectSameOutcome(const Outcome& got, const Outcome& wanted, const std::string& what) {
    EXPECT_EQ(got.error, wanted.error) << what;
    EXPECT_TRUE(got.value.Identical(wanted.value)) << what << ": " << TypeName(got.value) << " " << TypeName(wanted.value);
}

TEST(CellValues, AServersTextReadsAsTheConversionOfThatTextToTheColumnsType) {
    const char* texts[] = {
        "0", "-0", "7", "007", "-12", "32767", "32768", "-32769", "2147483647", "2147483648", "-2147483649",
        "1.5", "-0.25", "123.4500", "1.23456", "0.00005", "0.00015", "99999999999999.9999", "999999999999999.9999",
        "922337203685477.5807", "922337203685477.5808", "5.", ".5", "1e5", "1.5e+20", "-2.5E-3", "1e400", "1e-400",
        "Infinity", "-Infinity", "NaN", " 1", "1 ", "+1", "1,000", "-", "", "abc", "1.2.3", "0x10", "t", "f",
    };
    const DataTypeEnum types[] = {adInteger, adSmallInt, adTinyInt, adCurrency, adDouble, adNumeric, adBoolean};
    for (const DataTypeEnum type : types) {
        for (const char* text : texts) {
            // A Boolean column also reads PostgreSQL's "t" and "f".
            if (type == adBoolean && (std::string(text) == "t" || std::string(text) == "f")) continue;
            ExpectSameOutcome(OutcomeOf([&] { return CellFromText(text, type); }),
                              OutcomeOf([&] { return ConformToType(Variant(std::string(text)), type); }),
                              std::string(text) + " as type " + std::to_string(type));
        }
    }
    EXPECT_TRUE(CellFromText("t", adBoolean).Identical(Variant(true)));
    EXPECT_TRUE(CellFromText("f", adBoolean).Identical(Variant(false)));
}

TEST(CellValues, AnIntegerReadsAsTheConversionOfItToTheColumnsType) {
    const long long numbers[] = {0, 1, -1, 255, 32767, 32768, -32768, -32769, 2147483647, 2147483648LL,
                                 -2147483648LL, -2147483649LL, 922337203685477LL, 922337203685478LL,
                                 9007199254740993LL, INT64_MAX, INT64_MIN};
    const DataTypeEnum types[] = {adInteger, adSmallInt, adTinyInt, adBigInt, adCurrency, adDouble,
                                  adNumeric, adBoolean, adVarChar, adDBTimeStamp, adVariant};
    for (const DataTypeEnum type : types) {
        for (const long long number : numbers) {
            ExpectSameOutcome(OutcomeOf([&] { return CellFromInteger(number, type); }),
                              OutcomeOf([&] { return type == adVariant ? Variant(number) : ConformToType(Variant(number), type); }),
                              std::to_string(number) + " as type " + std::to_string(type));
        }
    }
}

}  // namespace
}  // namespace orlan::data
