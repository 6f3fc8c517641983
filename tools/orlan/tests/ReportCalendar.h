#pragma once

#include <string>
#include <vector>

#include "FinancialYear.h"
#include "RunOrlan.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Value.h"

namespace orlan::host {

// Two companies, the financial year 2024 of twelve calendar months and the
// first two weeks of January, ending on Sundays 7 and 14 January: enough
// for every report to run, and nothing for one to find.
class ReportCalendarTest : public testkit::DatabaseTest {
protected:
    ReportCalendarTest() : DatabaseTest(testkit::TestDatabase::SqliteStorage::File) {
        Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Home"}});
        Insert("Company", {{"CompanyID", 2}, {"CompanyName", "Away"}});
        AddFinancialYear(*db.Connection(), 2024);
        for (int day = 1; day <= 14; ++day)
            Insert("WEEKENDDAYS", {{"Days", DateSerial(2024, 1, day)}, {"Week End Date", DateSerial(2024, 1, day <= 7 ? 7 : 14)}});
    }
    void Insert(const std::string& table, const testkit::TestRow& row) const {
        testkit::InsertTestRow(*db.Connection(), table, row);
    }
    // `orlan report` on the database with the arguments that follow it.
    std::vector<std::string> ReportArguments(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"report", "--db", db.ConnectionString()});
        return arguments;
    }
    Finished Report(std::vector<std::string> arguments) const { return RunOrlan(ReportArguments(std::move(arguments))); }
};

}  // namespace orlan::host
