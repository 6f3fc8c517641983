#pragma once

#include <string>
#include <vector>

#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TestRows.h"

namespace CrossTabBuilder::testing {

// Two companies, posted project sales and approved timesheets to pivot, and
// the criteria rows the front-end saves.
class PivotTest : public orlan::testkit::ComponentTest {
protected:
    void SetUp() override;

    // The calendar types: the default "NORMAL" and, with `other`, "ALT".
    void AddCalendarTypes(bool other = false) const;
    // A period of a calendar type.
    void AddCalendarPeriod(const std::string& type, const std::string& year, const std::string& period,
                           orlan::Date start, orlan::Date end) const;
    // A posted sales row of a project in a period.
    void AddSales(long company, const std::string& year, const std::string& period, const std::string& project,
                  double margin, double adjustedSales = 0, double billableHours = 0, double totalHours = 0);
    // The calling object's criteria row for this logon (company 1).
    void SaveCriteria(const std::string& objectId, const orlan::testkit::TestRow& values);
    void SaveExtendedCriteria(const std::string& objectId, const orlan::testkit::TestRow& values);
    // The pivot's rows of a logon, in the order written.
    std::vector<orlan::testkit::ReadRow> PivotRows(const std::string& pivotId, long pid = 4242) const;
    // The context of the caller under another calling object id.
    OrlanShared::CallerContext ContextFor(const std::string& objectId) const;
};

}  // namespace CrossTabBuilder::testing
