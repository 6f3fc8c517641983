// Cells as the back ends hand them over (a server's text, an integer) come
// out as the general conversion to the column's type makes them, whichever
// road the reading takes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "ValueCodec.h"
#include "orlan/value/Date.h"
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

// Parameters for a back end that takes every value as text: texts pointed at
// where the values hold them, the others written, Null and Empty as none.
TEST(CellValues, ParametersGoAsTheTextsTheirValuesWrite) {
    const std::vector<Variant> values = {
        Variant(std::int16_t{-7}), Variant("it's"), Variant::Null(), Variant(true), Variant(std::int32_t{-2147483647 - 1}),
        Variant(0.1), Variant(1e20), Variant(0.5f), Variant(), Variant(Currency::FromScaled(1234500)),
        Variant(JoinDate({2026, 12, 20, 13, 5, 9})), Variant(""), Variant(false), Variant(Currency::FromScaled(-5)),
        Variant(JoinDate({2026, 12, 21})), Variant(JoinDate({2026, 12, 20, 13, 5, 9})), Variant(8.0), Variant(-99999.0),
        Variant(100000.0), Variant(0.0), Variant(-0.0), Variant(2.5),
    };
    const char* wanted[] = {"-7", "it's", nullptr, "1", "-2147483648", "0.1", "1e+20", "0.5", nullptr, "123.45",
                            "2026-12-20 13:05:09", "", "0", "-0.0005", "2026-12-21 00:00:00", "2026-12-20 13:05:09",
                            "8", "-99999", "1e+05", "0", "-0", "2.5"};
    const ParameterTextList list(values);
    ASSERT_EQ(list.Pointers().size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char* got = list.Pointers()[i];
        if (wanted[i] == nullptr) {
            EXPECT_EQ(got, nullptr) << i;
            EXPECT_FALSE(ParameterText(values[i]).has_value()) << i;
            continue;
        }
        ASSERT_NE(got, nullptr) << i;
        EXPECT_STREQ(got, wanted[i]) << i;
        EXPECT_EQ(ParameterText(values[i]), std::string(wanted[i])) << i;
        if (values[i].IsString()) {
            EXPECT_EQ(got, values[i].AsString().c_str()) << i;
        }
    }
}

// Whole numbers as doubles are written as the shortest round-trip form writes them.
TEST(CellValues, AWholeDoubleParameterIsItsShortestText) {
    for (double number : {-100000.0, -99999.0, -10000.0, -1.0, 1.0, 7.0, 9999.0, 10000.0, 12000.0, 99999.0, 100000.0,
                          123456.0, 1e15, 4503599627370497.0}) {
        char buf[64];
        const std::string shortest(buf, std::to_chars(buf, buf + sizeof buf, number).ptr);
        EXPECT_EQ(ParameterText(Variant(number)), shortest) << number;
    }
}

}  // namespace
}  // namespace orlan::data
