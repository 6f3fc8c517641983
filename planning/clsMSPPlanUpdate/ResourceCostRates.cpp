// An employee's hourly rates by effective date carried into the cost rate
// tables of the employee's resource: the hourly rate into table A, the gross
// hourly rate into table B. An entry of the same date is rewritten, any
// other date is added; entries are never deleted.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

namespace {

// "$85.00/h": no digit before the decimal separator for an amount under 1.
std::string HourlyRateText(double rate) { return orlan::Format(orlan::Variant(rate), "$##.00") + "/h"; }

// A null rate counts as zero, so it still produces an entry, with the text "$.00/h", instead of
// stopping the loop.
double RateColumn(orlan::data::Recordset& rows, const char* column) {
    const orlan::Variant value = rows[column].Value();
    return value.IsNull() ? 0.0 : orlan::CDbl(value);
}

}  // namespace

// Goes through the employee's rows from the newest effective date to the oldest and looks for that
// date in the resource's tables. The resource must already be in the active plan under
// resourceName. A failure ends the loop, and the dates handled before it keep their new rates.
void clsMSPPlanUpdate::SetEmployeeCostRates(const std::string& employeeNumber, const std::string& resourceName) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        mstatement = {
            "SELECT EmployeeCosting.empcEmployeeNumber, EmployeeCosting.empcEffectiveDate, "
            "EmployeeCosting.empcHourlyRate, EmployeeCosting.empcGrossHourlyRate, "
            "EmployeeCosting.empcTotalHourlyRate, EmployeeCosting.empcDefaultChargeOutRate, "
            "EmployeeCosting.empcTaxCode, EmployeeCosting.empcMinimumChargeHours, "
            "EmployeeCosting.empcMinimumCostHours FROM EmployeeCosting "
            "WHERE EmployeeCosting.empcEmployeeNumber = ? ORDER BY EmployeeCosting.empcEffectiveDate DESC",
            {employeeNumber}};
        Retrying([&] { rows.OpenReadOnly(mstatement); });

        // Fetches the tables from the application again at each call, so a retried step does not
        // go on with objects from the failed attempt. It also means that a second row with the
        // same date finds the entry the first one added and rewrites it.
        const auto tables = [&] { return ApplicationOf(mobjMSProject).ActivePlan().Resources().Item(resourceName).CostRateTables(); };
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const std::string hourly = HourlyRateText(RateColumn(*rows, "empcHourlyRate"));
            const std::string gross = HourlyRateText(RateColumn(*rows, "empcGrossHourlyRate"));
            // Both this date and the entry's date go through DayText, so they are compared as text
            // of one format.
            const std::string effective = DayText(orlan::CDate((*rows)["empcEffectiveDate"].Value()));
            bool foundA = false, foundB = false;
            Retrying([&] {
                // Cleared at the start of an attempt, so that the flags describe the attempt that
                // completed and not one that broke off halfway.
                foundA = foundB = false;
                const project::CostRateTableList list = tables();
                // The tables and their entries are counted from 1, hence the inclusive upper
                // bound.
                for (int table = 1; table <= list.Count(); ++table) {
                    project::CostRateTable rates = list.Item(table);
                    const std::string name = rates.Name();
                    project::PayRateList entries = rates.PayRates();
                    for (int entry = 1; entry <= entries.Count(); ++entry) {
                        project::PayRate payRate = entries.Item(entry);
                        // The loop does not stop at a match, so a table holding the date more than
                        // once has all those entries rewritten.
                        if (DayText(orlan::CDate(payRate.EffectiveDate())) != effective) continue;
                        if (name == "A") {
                            foundA = true;
                            // Just the standard rate is replaced; the other amounts of an existing
                            // entry stay as they are.
                            payRate.SetStandardRate(orlan::Variant(hourly));
                        } else if (name == "B") {
                            foundB = true;
                            payRate.SetStandardRate(orlan::Variant(gross));
                        }
                    }
                }
            });
            // The two tables are judged separately. If a date stands in table A but not in B, A's
            // entry has been rewritten above and B alone gets a new one.
            if (!foundA)
                Retrying([&] {
                    // A new entry needs all its amounts, so the two after the standard rate, in
                    // Project the overtime rate and the cost per use, are given as zero dollars.
                    tables().Item("A").PayRates().Add(orlan::Variant(effective), orlan::Variant(hourly),
                                                      orlan::Variant("$0"), orlan::Variant("$0"));
                });
            if (!foundB)
                Retrying([&] {
                    tables().Item("B").PayRates().Add(orlan::Variant(effective), orlan::Variant(gross),
                                                      orlan::Variant("$0"), orlan::Variant("$0"));
                });
        }
    } catch (...) {
        ReportFailure("-R14", messages::kEmployeeCostRatesError, mstatement);
    }
}

}  // namespace ProjectScheduler
