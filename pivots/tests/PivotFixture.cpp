#include "PivotFixture.h"

#include "CommonKit/CommonKit.h"

namespace CrossTabBuilder::testing {

using orlan::Variant;
using orlan::testkit::InsertTestRow;
using orlan::testkit::TestRow;

void PivotTest::SetUp() {
    context.vadoDBConnection = db.Connection();
    orlan::testkit::ForgetConnection(CommonKit::ThisComponent());
    auto& connection = *db.Connection();
    InsertTestRow(connection, "Company", {{"CompanyID", Variant(1L)}, {"CompanyName", Variant("Orlan North")},
                                          {"ConsolidatedAnalysisCode1", Variant("AU")}});
    InsertTestRow(connection, "Company", {{"CompanyID", Variant(2L)}, {"CompanyName", Variant("Orlan South")},
                                          {"ConsolidatedAnalysisCode1", Variant("NZ")}});
}

void PivotTest::AddCalendarTypes(bool other) const {
    InsertTestRow(*db.Connection(), "FinancialCalendarTypes",
                  {{"CalendarType", Variant("NORMAL")}, {"DefaultTypeFlag", Variant(true)}});
    if (other)
        InsertTestRow(*db.Connection(), "FinancialCalendarTypes",
                      {{"CalendarType", Variant("ALT")}, {"DefaultTypeFlag", Variant(false)}});
}

void PivotTest::AddCalendarPeriod(const std::string& type, const std::string& year, const std::string& period,
                                  orlan::Date start, orlan::Date end) const {
    InsertTestRow(*db.Connection(), "FinancialCalendar",
                  {{"CalendarType", Variant(type)},
                   {"FinancialYear", Variant(year)},
                   {"FinancialPeriod", Variant(period)},
                   {"StartDate", Variant(start)},
                   {"EndDate", Variant(end)}});
}

void PivotTest::AddSales(long company, const std::string& year, const std::string& period,
                         const std::string& project, double margin, double adjustedSales, double billableHours,
                         double totalHours) {
    InsertTestRow(*db.Connection(), "ProjectPeriodSalesAnalysis",
                  {{"ProjectCode", Variant(project)},
                   {"CustomerCode", Variant("C1")},
                   {"ProductCode", Variant("~")},
                   {"ItemType", Variant("TS")},
                   {"EmployeeNumber", Variant("E1")},
                   {"ServiceID", Variant("CONS")},
                   {"PurchaseProductCode", Variant("~")},
                   {"MiscDescription", Variant("")},
                   {"FinancialYear", Variant(year)},
                   {"FinancialPeriod", Variant(period)},
                   {"CustomerName", Variant("Acme")},
                   {"ProjectTitle", Variant("Title " + project)},
                   {"EmployeeFirstName", Variant("Ann")},
                   {"EmployeeSurname", Variant("Lee")},
                   {"ServiceDescription", Variant("Consulting")},
                   {"ProjectMargin", Variant(orlan::Currency::FromDouble(margin))},
                   {"AdjustedProjectMargin", Variant(orlan::Currency::FromDouble(margin / 2))},
                   {"AdjustedSalesAmount", Variant(orlan::Currency::FromDouble(adjustedSales))},
                   {"TimesheetBillableHours", Variant(billableHours)},
                   {"TimesheetTotalHours", Variant(totalHours)},
                   {"CompanyID", Variant(company)}});
}

void PivotTest::SaveCriteria(const std::string& objectId, const TestRow& values) {
    TestRow row = {{"symmCompanyID", Variant(1L)},
                   {"symmSystemUserID", Variant(context.vstrSystemUserID)},
                   {"symmLogonUserPID", Variant(context.vlngPID)},
                   {"symmObjectID", Variant(objectId)}};
    row.insert(row.end(), values.begin(), values.end());
    InsertTestRow(*db.Connection(), "\"Main Menu\"", row);
}

void PivotTest::SaveExtendedCriteria(const std::string& objectId, const TestRow& values) {
    TestRow row = {{"symeCompanyID", Variant(1L)},
                   {"symeSystemUserID", Variant(context.vstrSystemUserID)},
                   {"symeLogonUserPID", Variant(context.vlngPID)},
                   {"symeObjectID", Variant(objectId)}};
    row.insert(row.end(), values.begin(), values.end());
    InsertTestRow(*db.Connection(), "MainMenuExtended", row);
}

std::vector<orlan::testkit::ReadRow> PivotTest::PivotRows(const std::string& pivotId, long pid) const {
    return orlan::testkit::ReadRows(db.Connection(),
                                    "SELECT * FROM wkGenericPivotMapping WHERE wkgpObjectID = '" + pivotId +
                                        "' AND wkgpSystemPID = " + std::to_string(pid) + " ORDER BY wkgpUniqueID");
}

OrlanShared::CallerContext PivotTest::ContextFor(const std::string& objectId) const {
    OrlanShared::CallerContext handedIn = context;
    handedIn.vstrCallingObjectID = objectId;
    return handedIn;
}

}  // namespace CrossTabBuilder::testing
