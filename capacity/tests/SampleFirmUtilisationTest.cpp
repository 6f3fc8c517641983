// The sample firm's capacity and utilisation on 15 March 2024: its
// employees' capacity options, the employee seconded to the second company
// for the posted week (the week ending 21 January), and the budgets.
#include <gtest/gtest.h>

#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleUtilisation.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {
namespace {

orlan::Date OnDay(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

std::string EmployeeNumber(int index) {
    return "E" + std::string(index + 1 < 10 ? "000" : "00") + std::to_string(index + 1);
}

class SampleFirmUtilisationTest : public orlan::testkit::ComponentTest {
protected:
    SampleFirmUtilisationTest() {
        orlan::sample::SampleFirmSize size;
        size.employees = 12;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        context.vadoDBConnection = db.Connection();
        host::SaveEveryEmployeeSelection(*db.Connection(), context);
        clsAvailability availability;
        availability.pInitializeAvailability(context);
        availability.pReconcileEmployeeMasterCalendarByMainMenu();
        utilisation.pInitializeUtilisation(context);
    }
    double PostedWeekCapacity(const std::string& employee, const orlan::Variant& filter = orlan::Variant::Missing()) {
        double capacity = 0, available = 0, worked = 0, excluded = 0;
        EXPECT_TRUE(utilisation.pGetCapacityHoursForEmployeeByDate(ByDAYSHEETDETAIL, employee, OnDay(2024, 1, 15),
                                                                   OnDay(2024, 1, 21), capacity, available, worked,
                                                                   excluded, filter));
        return capacity;
    }

    std::shared_ptr<orlan::ManualClock> clock =
        std::make_shared<orlan::ManualClock>(orlan::JoinDate({2024, 3, 15, 10, 0, 0}));
    orlan::ScopedClock scopedClock{clock};
    clsUtilisation utilisation;
};

TEST_F(SampleFirmUtilisationTest, EachEmployeeCountsByHisOptionAndTheSecondedWeekBelongsToTheSecondCompany) {
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(utilisation.pGetEmployeeCapacityCalculationOptionID(EmployeeNumber(i), OnDay(2024, 1, 16)),
                  orlan::sample::SampleCapacityOptionOf(i))
            << EmployeeNumber(i);
    // The five-day week on available hours; no capacity at all.
    EXPECT_EQ(PostedWeekCapacity("E0001"), 40);
    EXPECT_EQ(PostedWeekCapacity("E0005"), 0);
    // Worked hours on option 2, less Friday's training, excluded from capacity.
    const std::string seconded = EmployeeNumber(orlan::sample::kSampleSecondedEmployee);
    const double all = PostedWeekCapacity(seconded);
    EXPECT_GE(all, 4 * 7.5 + 8);
    EXPECT_EQ(PostedWeekCapacity(seconded, orlan::Variant("Company.CompanyID = 1")), 0);
    // The days are the second company's by the week, the lines the sample
    // company's by their own company: the training is not taken off there.
    EXPECT_EQ(PostedWeekCapacity(seconded, orlan::Variant("Company.CompanyID = 2")), all + 7.5);

    for (int i : {0, 3}) {
        const double budget = orlan::sample::SampleUtilisationBudgetOf(i);
        EXPECT_EQ(utilisation.pGetBudgetUtilisationPercentForEmployeeByDate(EmployeeNumber(i), OnDay(2024, 1, 1),
                                                                            OnDay(2024, 1, 31)),
                  budget);
        EXPECT_EQ(utilisation.pGetBudgetUtilisationPercentForEmployeeByDate(EmployeeNumber(i), OnDay(2024, 3, 1),
                                                                            OnDay(2024, 3, 31)),
                  budget + 5);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CapacityPlanner
