#include <gtest/gtest.h>

#include "orlan/value/Value.h"

namespace orlan {
namespace {

struct FormatCase {
    Variant value;
    const char* pattern;
    const char* expected;
};

TEST(Format, NumberPatterns) {
    const FormatCase cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {0.125, "0.00", "0.13"},  // half away from zero, unlike Round
        {0.5, "#.##", ".5"},
        {5, "#.##", "5."},
        {5, "000", "005"},
        {1234567, "#,##0", "1,234,567"},
        {1234567.891, "##,##,##,##0.00", "12,34,567.89"},  // groups as the picture lays them out
        {123456789012.0, "#,##,##0", "1,23,45,67,89,012"},
        {1234567, "#,###,##0", "1,234,567"},
        {123, "##,##,##0", "123"},
        {1234567.891, "#,,##0.00", "1234,567.89"},  // no further groups after the first
        {999, "#,,##0", "999"},
        {1000, "#,,##0", "1,000"},
        {1234567, "#,##0,,", "1,234,567"},  // separators closing the digits group nothing more
        {0.256, "0.0%", "25.6%"},
        {-3, "0.00;(0.00)", "(3.00)"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {-0.001, "0.00", "0.00"},
        {12345.678, "0.00E+00", "1.23E+04"},
        {0.00012, "0.0E-00", "1.2E-04"},
        {5551234, "###-####", "555-1234"},
        {1234.5, "Standard", "1,234.50"},
        {1234.5, "Fixed", "1234.50"},
        {0.5, "Percent", "50.00%"},
        {1234.5, "General Number", "1234.5"},
        {-1, "Yes/No", "Yes"},
        {Variant("12.5"), "0.00", "12.50"},
        {Variant("abc"), "0.00", "abc"},
        {Variant::Null(), "0.00", ""},
        {Variant(42), "", "42"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(Format, DatePatternsAndNamedFormats) {
    ScopedValueSettings dayFirst({DateOrder::DayMonthYear, '/', ':'});
    const Date d = JoinDate({2019, 7, 1, 14, 5, 9});
    EXPECT_EQ(Format(d, "dd/mm/yyyy"), "01/07/2019");
    EXPECT_EQ(Format(d, "Short Date"), "01/07/2019");
    EXPECT_EQ(Format(d, "Long Date"), "1 July 2019");
    EXPECT_EQ(Format(d, "Medium Date"), "01-Jul-19");
    EXPECT_EQ(Format(d, "Short Time"), "14:05");
    EXPECT_EQ(Format(d, "Medium Time"), "02:05 PM");
    EXPECT_EQ(Format(Variant("2019-07-01"), "mmm yyyy"), "Jul 2019");
    EXPECT_EQ(Format(43647, "yyyy-mm-dd"), "2019-07-01");
}

}  // namespace
}  // namespace orlan
