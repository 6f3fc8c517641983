#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsBuilder/EmployeeUtilisationFigures.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "UtilisationWorkfileFixture.h"

namespace AnalyticsBuilder::testing {

// Capacity answers a test writes itself, and every question asked. By
// financial period the figures follow the period number p, by week the day
// of the week's last day d:
//   budget 80 per cent;
//   forecast: 10 + p billable hours of 100 capacity, 90 forecast hours;
//   actual: 20 + p billable hours of 100 capacity, 80 hours worked;
//   year to date: actual 500 of 1000, forecast 300 of 1000.
// An employee in `idle` has no figure at all.
struct CapacityScript {
    std::set<std::string> idle;
    std::vector<std::string> asked;
    // Called on every question, after it is recorded.
    std::function<void(const std::string& question)> onQuestion;
};

std::unique_ptr<EmployeeUtilisationFigures> ScriptedFigures(const std::shared_ptr<CapacityScript>& script);

// The utilisation work-file fixture with a calendar for period lists: 2023
// with thirteen four-week periods from 2 January ("P01 23" ... "P13 23"),
// 2024 with months ("Jan 24" ...) and 2025 January and February.
class EmployeeUtilisationTest : public UtilisationWorkfileTest {
public:
    // The fields of a row's criteria text.
    static std::vector<std::string> CriteriaFields(const orlan::testkit::ReadRow& row);

protected:
    EmployeeUtilisationTest();

    // The logon's criteria, every selection at its "all" marker unless changed.
    void SavePeriods(const std::string& from, const std::string& fromPeriod, const std::string& to,
                     const std::string& toPeriod, const WorkRow& changes = {}) const;
    void SaveWeeks(orlan::Date from, orlan::Date to, const WorkRow& changes = {}) const;
    // A report on the scripted answers, by financial period, measures as named ("B", "F", "A", "V").
    std::unique_ptr<clsHRMFC024> ScriptedReport(const std::string& measures, bool byPeriod = true);
    bool Generate(clsHRMFC024& report) const;

    // The logon's rows in employee order.
    std::vector<orlan::testkit::ReadRow> Rows(const std::string& columns) const;
    std::vector<std::string> EmployeesWritten() const;
    std::shared_ptr<CapacityScript> script = std::make_shared<CapacityScript>();
};

inline constexpr const char* kEmployeeUtilisationObject = "HRMFC024";

}  // namespace AnalyticsBuilder::testing
