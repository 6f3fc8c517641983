/*
 * Checks the two ways in which an amount becomes text: a format picture for the report engine, and
 * FormatCurrencyValue, which writes the text itself. Tables of cases fix the results for sign
 * patterns and group sizes, and the last test sets both ways against each other over many
 * combinations. The look-up of a currency's details runs on a test database; the other tests need
 * none.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modCurrencyProcessing.h"
#include "orlan/report/Control.h"
#include "orlan/value/Format.h"

namespace PrintLayouts {
namespace {

namespace cur = modCurrencyProcessing;
using orlan::Variant;

class CurrencyTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        OpenTestDatabase();
    }
};

TEST_F(CurrencyTest, TheCurrencysValuesOrTheDefaults) {
    AddCompany({}, {{"cucoCurrencyCode", Variant("IN'R")}, {"cucoCurrencyDigitGroupSizes", Variant("3;2")},
                    {"cucoCurrencySymbol", Variant::Null()}});
    cur::CurrencyDetails details;
    EXPECT_TRUE(cur::GetCurrencyDetails("IN'R", details));
    EXPECT_EQ(details.name, "Australian Dollar");
    // A Null symbol in a row that is found gives an empty text; the ? stands for a currency
    // without a row.
    EXPECT_EQ(details.symbol, "");
    EXPECT_EQ(details.groupSizes, "3;2");
    EXPECT_EQ(details.negativePattern, 1);

    // The same structure is passed again, so the defaults must overwrite the values of the
    // currency found before.
    EXPECT_FALSE(cur::GetCurrencyDetails("XXX", details));
    const cur::CurrencyDetails defaults;
    EXPECT_EQ(details.name, "?");
    EXPECT_EQ(details.abbreviatedName, "?");
    EXPECT_EQ(details.symbol, "?");
    EXPECT_EQ(details.decimalSymbol, ".");
    EXPECT_EQ(details.groupingSymbol, ",");
    EXPECT_EQ(details.digitsAfterDecimal, 2);
    EXPECT_EQ(details.digitGrouping, 3);
    EXPECT_EQ(details.groupSizes, "3");
    EXPECT_EQ(details.positivePattern, 0);
    EXPECT_EQ(details.negativePattern, 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CurrencyTest, AFailedLookUpIsReportedOnTheDataSide) {
    AddCompany();
    ThisComponent().connection->Close();
    cur::CurrencyDetails details;
    // Returns false and gives ? as the symbol, as for an unknown currency, but this time the
    // failure is reported as well.
    EXPECT_FALSE(cur::GetCurrencyDetails("AUD", details));
    EXPECT_EQ(details.symbol, "?");
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD002-100");
    EXPECT_EQ(ThisComponent().errorMessage.rfind("ARRMD002-100:-  Error Getting Currency Details.\r\n", 0), 0u);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_TRUE(State().gstrReportErrorPoint.empty());  // the document still prints
}

// Characters with a meaning in a format get a backslash: in USD the S and the D do, the U does
// not. Without it, part of a symbol would be read as formatting.
TEST(CurrencyCharacters, FormatCharactersAreMadeLiteral) {
    EXPECT_EQ(cur::FormatCharacterDelimiters("USD"), "U\\S\\D");
    EXPECT_EQ(cur::FormatCharacterDelimiters("\\"), "\\\\");
    EXPECT_EQ(cur::FormatCharacterDelimiters(""), "");
    EXPECT_EQ(cur::FormatCharacterDelimiters("$"), "$");
    EXPECT_EQ(cur::FormatCharacterDelimiters("kr."), "kr.");
    EXPECT_EQ(cur::FormatCharacterDelimiters("Ft"), "F\\t");
    EXPECT_EQ(cur::FormatCharacterDelimiters("#0%"), "\\#\\0\\%");
    EXPECT_EQ(cur::RepeatString("ab", 3), "ababab");
    EXPECT_EQ(cur::RepeatString("ab", 0), "");
}

// The arguments of one GetCurrencyFormat call and the two pictures expected, with decimals and
// without. The rows fill the fields by position, so the order of the fields must match them.
struct PictureCase {
    std::int16_t digits;
    std::string grouping, symbol, decimal, sizes;
    std::int16_t positive, negative;
    std::string full, whole;
};

TEST(CurrencyPictures, EachPatternAndGroupSize) {
    // Group sizes shape the picture: "3" gives #,##0, "3;0" gives #,,##0 and "3;2" gives
    // ##,##,##,##0. Positive patterns 0 to 3 put the symbol before or after the number, without or
    // with a space. Positive 7 comes out like 1 and negative 20 like 1, while -1 leaves its half
    // empty. An empty grouping symbol becomes a space, and with 0 digits both pictures are alike.
    const PictureCase cases[] = {
        {2, ",", "$", ".", "3", 0, 1, "$#,##0.00;-$#,##0.00", "$#,##0;-$#,##0"},
        {2, ",", "$", ".", "3", 0, 0, "$#,##0.00;($#,##0.00)", "$#,##0;($#,##0)"},
        {2, ",", "$", ".", "3;0", 1, 4, "#,,##0.00$;(#,,##0.00$)", "#,,##0$;(#,,##0$)"},
        {2, ",", "$", ".", "3;2", 2, 2, "$ ##,##,##,##0.00;$-##,##,##,##0.00", "$ ##,##,##,##0;$-##,##,##,##0"},
        {2, ",", "$", ".", "3;2;0", 3, 3, "#,,##0.00 $;$#,,##0.00-", "#,,##0 $;$#,,##0-"},
        {2, ".", "$", ",", "3;0", 0, 1, "$#.##0,00;-$#.##0,00", "$#.##0;-$#.##0"},
        {2, ".", "kr", ",", "3", 3, 5, "#.##0,00 kr;-#.##0,00kr", "#.##0 kr;-#.##0kr"},
        {2, "", "$", ".", "3", 0, 6, "$# ##0.00;# ##0.00-$", "$# ##0;# ##0-$"},
        {2, "'", "$", ".", "3", 0, 7, "$#'##0.00;#'##0.00$-", "$#'##0;#'##0$-"},
        {2, ",", "$", ".", "3", 0, 8, "$#,##0.00;-#,##0.00 $", "$#,##0;-#,##0 $"},
        {2, ",", "$", ".", "3", 0, 9, "$#,##0.00;-$ #,##0.00", "$#,##0;-$ #,##0"},
        {2, ",", "$", ".", "3", 0, 10, "$#,##0.00;#,##0.00 $-", "$#,##0;#,##0 $-"},
        {2, ",", "$", ".", "3", 0, 11, "$#,##0.00;$ #,##0.00-", "$#,##0;$ #,##0-"},
        {2, ",", "$", ".", "3", 0, 12, "$#,##0.00;$ -#,##0.00", "$#,##0;$ -#,##0"},
        {2, ",", "$", ".", "3", 0, 13, "$#,##0.00;#,##0.00- $", "$#,##0;#,##0- $"},
        {2, ",", "$", ".", "3", 0, 14, "$#,##0.00;($ #,##0.00)", "$#,##0;($ #,##0)"},
        {2, ",", "$", ".", "3", 0, 15, "$#,##0.00;(#,##0.00 $)", "$#,##0;(#,##0 $)"},
        {0, ",", "$", ".", "3", 0, 0, "$#,##0;($#,##0)", "$#,##0;($#,##0)"},
        {2, ",", "$", ".", "3", 7, 20, "#,##0.00$;-$#,##0.00", "#,##0$;-$#,##0"},
        {2, ",", "US$", ".", "3", 0, 1, "U\\S$#,##0.00;-U\\S$#,##0.00", "U\\S$#,##0;-U\\S$#,##0"},
        {2, ",", "$", ".", "3", -1, -1, ";", ";"},
    };
    for (const PictureCase& c : cases) {
        // Starting texts that no case expects, so an output left unwritten fails the comparison.
        std::string full = "unset", whole = "unset";
        cur::GetCurrencyFormat(c.digits, 3, c.grouping, c.symbol, c.decimal, "name", c.sizes, c.positive, c.negative,
                               full, whole);
        EXPECT_EQ(full, c.full) << c.positive << "/" << c.negative << " " << c.sizes;
        EXPECT_EQ(whole, c.whole) << c.positive << "/" << c.negative << " " << c.sizes;
    }
}

struct ValueCase {
    double value;
    std::int16_t digits;
    std::string sizes;
    std::int16_t positive, negative;
    // False hides the symbol but not the space of its pattern: 5 with positive pattern 2 gives "
    // 5.00".
    bool showSymbol;
    std::string expected;
};

TEST(CurrencyValues, TheExamplesAndEachPattern) {
    // Sizes count from the decimal point: "3" repeats, 1,234,567; "3;2" goes on in twos,
    // 12,34,567; "3;0" stops after one group, 1234,567. The last row has eleven separators, and
    // the digits left over stay together as 1234. 2.675 gives 2.68 although its double lies just
    // below that value. The sign is that of the amount before rounding, so -0.001 gives -0.00.
    const ValueCase cases[] = {
        {1234567.891, 2, "3", 0, 0, false, "1,234,567.89"},
        {1234567.891, 2, "3;2", 0, 0, false, "12,34,567.89"},
        {1234567.891, 2, "3;0", 0, 0, false, "1234,567.89"},
        {-1234.5, 2, "3", 0, 0, false, "(1,234.50)"},
        {-1234.5, 2, "3", 0, 1, false, "-1,234.50"},
        {-1234.5, 2, "3", 0, 8, false, "-1,234.50 "},
        {0.5, 2, "3", 0, 0, false, "0.50"},
        {0.999, 2, "3", 0, 0, false, "1.00"},
        {0, 2, "3", 0, 0, false, "0.00"},
        {-0.001, 2, "3", 0, 1, false, "-0.00"},
        {5, 2, "3", 2, 0, false, " 5.00"},
        {5, 2, "3", 3, 0, false, "5.00 "},
        {5, 2, "3", 7, 0, true, "5.00$"},
        {-5, 2, "3", 0, 20, true, "-$5.00"},
        {1.2346, 3, "3", 0, 0, false, "1.235"},
        {1234.4, 0, "3", 0, 0, false, "1,234"},
        {2.675, 2, "3", 0, 0, false, "2.68"},
        {1234567.5, 2, "3", 1, 15, true, "1,234,567.50$"},
        {-1234567.5, 2, "3", 1, 15, true, "(1,234,567.50 $)"},
        {-7, 2, "3", 0, 12, true, "$ -7.00"},
        {-7, 2, "3", 0, 13, true, "7.00- $"},
        {7, 2, "3", -1, 0, true, "$7.00"},
        {-7, 2, "3", 0, -1, true, ""},
        {123456789012.0, 0, "2", 0, 0, false, "12,34,56,78,90,12"},
        {123456789012345.0, 0, "1", 0, 0, false, "1234,5,6,7,8,9,0,1,2,3,4,5"},
    };
    for (const ValueCase& c : cases)
        EXPECT_EQ(cur::FormatCurrencyValue(c.value, c.digits, 3, ",", "$", ".", c.sizes, c.positive, c.negative,
                                           c.showSymbol),
                  c.expected)
            << c.value << " " << c.sizes << " " << c.positive << "/" << c.negative;
}

// A label filled by the value formatter and a text box the report engine
// formats by the currency's picture show an amount alike, with and without
// decimals, whichever group sizes it has.
TEST(CurrencyValues, TheEnginesPictureAgreesWithTheValueFormatter) {
    // Four sizes, four positive and sixteen negative patterns make 256 combinations, each tried on
    // nine amounts with both pictures.
    const std::string sizes[] = {"3", "3;2", "3;0", "3;2;0"};
    const double amounts[] = {0, 0.5, 2.675, 1234.5, -1234.5, 1234567.891, -98765432.105, 12, 123456789012.0};
    orlan::report::ControlDefinition design;
    design.kind = orlan::report::ControlKind::TextBox;
    // One control serves throughout, so its text must follow the value and the format set last.
    orlan::report::Control field(design, orlan::report::Font{});
    for (const std::string& groupSizes : sizes)
        for (std::int16_t positive = 0; positive <= 3; ++positive)
            for (std::int16_t negative = 0; negative <= 15; ++negative) {
                std::string full, whole;
                cur::GetCurrencyFormat(2, 3, ",", "$", ".", "", groupSizes, positive, negative, full, whole);
                for (double amount : amounts) {
                    field.SetValue(Variant(amount));
                    field.SetOutputFormat(full);
                    EXPECT_EQ(field.Text(), cur::FormatCurrencyValue(amount, 2, 3, ",", "$", ".", groupSizes, positive,
                                                                     negative, true))
                        << full << " " << amount;
                    // The whole picture has to match the formatter at 0 digits, rounding included:
                    // with size "3", 1234567.891 shows the digits 1,234,568.
                    field.SetOutputFormat(whole);
                    EXPECT_EQ(field.Text(), cur::FormatCurrencyValue(amount, 0, 3, ",", "$", ".", groupSizes, positive,
                                                                     negative, true))
                        << whole << " " << amount;
                }
            }
}

}  // namespace
}  // namespace PrintLayouts
