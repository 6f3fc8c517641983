// On Friday 15 March 2024 the sample firm looks at its forecast revenue and
// billings for the next quarter, April to June 2024 (periods 10 to 12 of the
// year ending June 2024), prices without tax.
//
// Worked by hand, all on order O000001 of project P00001, whose sales are
// split half and half between Alex Morgan and Brooke Nguyen:
// - Support retainer, 100 a day over the quarter's 91 days (9,100): revenue
//   by service days, 30 in April (3,000), 31 in May (3,100), 30 in June
//   (3,000); billed whole on its revenue date, 1 April.
// - Go-live support, 100 a day from 15 May to 14 June (31 days, 3,100):
//   revenue 17 days in May (1,700) and 14 in June (1,400); billed on 14 June.
// - Support hardware, 2 at 1,200, delivered and billed on 5 May: 2,400 in May.
// - Brooke Nguyen forecasts 6 billable hours a weekday from the week ending
//   28 April at 150 an hour (900 a day): April holds 7 such weekdays (6,300),
//   May 23 (20,700), June 20 (18,000). Revenue counts the day worked;
//   billing is on the first day of the next period, so April's hours bill
//   in May and May's in June, and June's fall after the quarter.
#include <gtest/gtest.h>

#include <map>

#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/clsPRJFR019.h"
#include "CrossTabBuilder/clsPRJFR020.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleForecastPivots.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder::testing {
namespace {

using Totals = std::map<std::string, double>;

class ForecastScenarioTest : public orlan::testkit::ComponentTest {
protected:
    ForecastScenarioTest() {
        orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
        orlan::sample::BuildSampleFirm(*db.Connection());
        context.vadoDBConnection = db.Connection();
        for (const char* pivot : {"PRJFR019", "PRJFR020"})
            db.Connection()->Execute(
                "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                "FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod, PricesIncludeTax) "
                "VALUES (?, ?, ?, ?, '2024', '10', '2024', '12', 0)",
                {static_cast<std::int32_t>(context.vlngCompanyID.value_or(0)), context.vstrSystemUserID,
                 static_cast<std::int32_t>(context.vlngPID), std::string(pivot)});
    }
    OrlanShared::CallerContext ContextFor(const char* pivot) const {
        OrlanShared::CallerContext called = context;
        called.vstrCallingObjectID = pivot;
        return called;
    }
    // The amounts of the pivot's rows summed by the key columns' values.
    Totals TotalsBy(const char* pivot, const std::vector<std::string>& keyColumns) const {
        Totals totals;
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), std::string("SELECT * FROM wkGenericPivotMapping WHERE wkgpObjectID = '") + pivot +
                                      "' ORDER BY wkgpUniqueID")) {
            std::string key;
            for (const std::string& column : keyColumns)
                key += (key.empty() ? "" : " ") + orlan::CStr(row.at(column));
            totals[key] += orlan::CDbl(row.at("wkgpMoneyField1"));
        }
        return totals;
    }
    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 3, 15, 10, 0, 0}));
    orlan::ScopedClock scopedClock{clock};
};

TEST_F(ForecastScenarioTest, TheNextQuartersRevenueFollowsTheWorkAndItsBillingsTheBillingDates) {
    clsPRJFR019 revenue;
    revenue.pInitializePRJFR019(ContextFor("PRJFR019"));
    ASSERT_TRUE(revenue.pGeneratePRJFR019());
    EXPECT_EQ(TotalsBy("PRJFR019", {"wkgpTextField1", "wkgpTextField2", "wkgpTextField24"}),
              (Totals{{"2024 10 AC", 3000},
                      {"2024 10 TM For Order", 6300},
                      {"2024 11 AC", 3100 + 1700 + 2400},
                      {"2024 11 TM For Order", 20700},
                      {"2024 12 AC", 3000 + 1400},
                      {"2024 12 TM For Order", 18000}}));
    EXPECT_EQ(TotalsBy("PRJFR019", {"wkgpTextField23"}),
              (Totals{{"Alex Morgan", 59600 / 2.0}, {"Brooke Nguyen", 59600 / 2.0}}))
        << "the quarter's 59,600 split half and half";
    EXPECT_EQ(TotalsBy("PRJFR019", {"wkgpTextField21"}), (Totals{{orlan::sample::kSampleForecastOrder, 59600}}))
        << "no other quote or order of the firm has revenue in the quarter";

    clsPRJFR020 billings;
    billings.pInitializePRJFR020(ContextFor("PRJFR020"));
    ASSERT_TRUE(billings.pGeneratePRJFR020());
    EXPECT_EQ(TotalsBy("PRJFR020", {"wkgpTextField1", "wkgpTextField2", "wkgpTextField25"}),
              (Totals{{"2024 10 AC", 9100},
                      {"2024 11 AC", 2400},
                      {"2024 11 TM For Order", 6300},
                      {"2024 12 AC", 3100},
                      {"2024 12 TM For Order", 20700}}));
    EXPECT_EQ(TotalsBy("PRJFR020", {"wkgpTextField21"}), (Totals{{orlan::sample::kSampleForecastOrder, 41600}}))
        << "June's forecast hours bill after the quarter";
    EXPECT_TRUE(ErrorLog().empty()) << ErrorLog().front().point << " " << ErrorLog().front().description;
}

}  // namespace
}  // namespace CrossTabBuilder::testing
