#pragma once

#include <string>
#include <vector>

#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder::testing {

using WorkRow = orlan::testkit::TestRow;

inline orlan::Date Day(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// January to March 2024 with weeks ending on Sundays; financial year "2024"
// with the months as periods 01 to 03. Companies 1 and 2 (analysis code
// "EAST"); profit centres PC1 Consulting and PC2 Support. Every employee
// counts the hours worked as capacity.
//   E1 Ann Able, PC1: company 1 from 1 January 2024, open.
//   E2 Bo Best, PC2: company 2 until 10 January 2024.
//   E3 Cy Cole, PC1, analysis code "NORTH": company 1 in January 2024, company 2 from February on.
//   E4 Di Dunn, PC1: no availability period.
// Each employee's weeks belong to the company of the period that holds them
// (E3's week ending 4 February to company 2).
class UtilisationWorkfileTest : public orlan::testkit::ComponentTest {
protected:
    UtilisationWorkfileTest();

    void Insert(const std::string& table, WorkRow defaults, const WorkRow& changes = {}) const;
    // A timesheet line of the day in company 1, charge stage 10, not billable.
    void AddLine(const std::string& employee, orlan::Date day, double hours, const WorkRow& changes = {});
    // A posted day in the period its month is.
    void AddPosted(const std::string& employee, orlan::Date day, double total, double billable);
    // The logon's criteria row of the object, every selection at its "all" marker unless changed.
    void SaveCriteria(const std::string& objectID, const WorkRow& changes) const;
    void SaveExtendedCriteria(const std::string& objectID, const WorkRow& changes) const;

    std::vector<orlan::testkit::ReadRow> WorkRows(const std::string& objectID, const std::string& columns) const;
    std::vector<std::string> EmployeesWritten(const std::string& objectID) const;

private:
    long nextItem_ = 1;
};

}  // namespace AnalyticsBuilder::testing
