#include <gtest/gtest.h>


#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotModules.h"
#include "OrlanShared/modReport.h"
#include "PivotFixture.h"
#include "orlan/locale/LocaleOverrides.h"

namespace CrossTabBuilder::testing {
namespace {

using orlan::Variant;

TEST(PivotLiterals, AreFixedPointDecimalsRoundedHalfAwayFromZero) {
    struct MoneyCase {
        std::int64_t scaled;
        const char* literal;
    };
    for (const MoneyCase& c : {MoneyCase{12345, "1.23"}, MoneyCase{12350, "1.24"}, MoneyCase{-12350, "-1.24"},
                               MoneyCase{-12349, "-1.23"}, MoneyCase{-40, "0.00"}, MoneyCase{0, "0.00"},
                               MoneyCase{123456789012345, "12345678901.23"}})
        EXPECT_EQ(MoneyText(orlan::Currency::FromScaled(c.scaled)), c.literal) << c.scaled;

    struct DecimalCase {
        double value;
        const char* literal;
    };
    for (const DecimalCase& c : {DecimalCase{1.5, "1.500000"}, DecimalCase{-2.25, "-2.250000"},
                                 DecimalCase{0.0000005, "0.000001"}, DecimalCase{-0.0000005, "-0.000001"},
                                 DecimalCase{0.00000049, "0.000000"}, DecimalCase{1e-20, "0.000000"},
                                 DecimalCase{1234567.1234567, "1234567.123457"}, DecimalCase{1e12, "1000000000000.000000"}})
        EXPECT_EQ(DecimalText(c.value), c.literal) << c.value;
}

TEST(PivotLiterals, IgnoreTheUsersSeparators) {
    orlan::locale::LocaleOverrides commas;
    commas.decimalSeparator = ",";
    commas.thousandsSeparator = ".";
    commas.monetaryDecimalSeparator = ",";
    commas.monetaryThousandsSeparator = ".";
    const orlan::locale::ScopedLocaleOverrides scoped(commas);
    ThisComponent().localeCurrencySettings.monetaryDecimalSeparator = ",";
    EXPECT_EQ(DecimalText(-1234.5), "-1234.500000");
    EXPECT_EQ(MoneyText(orlan::Currency::FromScaled(-12345678)), "-1234.57");
    ThisComponent().localeCurrencySettings.monetaryDecimalSeparator.clear();
}

class PivotModulesTest : public PivotTest {};

TEST_F(PivotModulesTest, ServiceUnitMinutesAreSixtyForAnUnknownUnitAndAsStoredOtherwise) {
    ThisComponent().Initialize(context);
    db.Connection()->Execute(
        "INSERT INTO ServiceUnits (ServiceUnit, Minutes) VALUES ('HALF', 30), ('NONE', 0), ('O''K', 15)");
    EXPECT_EQ(GetServiceUnitMinutes("HALF"), 30);
    EXPECT_EQ(GetServiceUnitMinutes("NONE"), 0);
    EXPECT_EQ(GetServiceUnitMinutes("O'K"), 15);
    EXPECT_EQ(GetServiceUnitMinutes("DAY"), 60);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PivotModulesTest, ProjectCompanyRangeJoinsTheChosenLevelsOnlyWhenAsked) {
    ThisComponent().Initialize(context);
    SaveCriteria("PRJFR009", {{"ProjectCompanyAnalysis", Variant(true)}});
    SaveExtendedCriteria("PRJFR009", {{"ConsolidatedProjectCompanyAnalysis2", Variant("A'B")},
                                      {"ConsolidatedProjectCompanyAnalysis9", Variant("Z")}});
    auto range = [&] {
        return OrlanShared::modReport::GetProjectCompanyAnalysisRange(ThisComponent(), "PRJFR009", Variant(""),
                                                                      "Company_1", "");
    };
    EXPECT_EQ(range().AsString(),
              "Company_1.ConsolidatedAnalysisCode2 = 'A''B' AND Company_1.ConsolidatedAnalysisCode9 = 'Z'");
    db.Connection()->Execute("UPDATE \"Main Menu\" SET ProjectCompanyAnalysis = NULL");
    EXPECT_EQ(range().AsString(), "") << "a Null flag asks for nothing";
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CrossTabBuilder::testing
