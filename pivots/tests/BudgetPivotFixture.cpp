#include "BudgetPivotFixture.h"

#include "orlan/value/Date.h"

namespace CrossTabBuilder::testing {

using orlan::Variant;
using orlan::testkit::InsertTestRow;

void BudgetPivotTest::SetUp() {
    PivotTest::SetUp();
    auto& connection = *db.Connection();
    AddCalendarTypes(true);
    AddCalendarPeriod("NORMAL", "2024", "11", orlan::DateSerial(2024, 5, 1), orlan::DateSerial(2024, 5, 31));
    AddCalendarPeriod("NORMAL", "2024", "12", orlan::DateSerial(2024, 6, 1), orlan::DateSerial(2024, 6, 30));
    AddCalendarPeriod("NORMAL", "2025", "01", orlan::DateSerial(2024, 7, 1), orlan::DateSerial(2024, 7, 31));
    AddCalendarPeriod("NORMAL", "2025", "02", orlan::DateSerial(2024, 8, 1), orlan::DateSerial(2024, 8, 31));
    AddCalendarPeriod("ALT", "2030", "01", orlan::DateSerial(2024, 5, 1), orlan::DateSerial(2024, 8, 31));

    InsertTestRow(connection, "\"PROFIT CENTRE\"", {{"Profit Centre", Variant("PC1")}, {"Profit Centre Description", Variant("Sydney")}});
    InsertTestRow(connection, "\"PROFIT CENTRE\"", {{"Profit Centre", Variant("PC2")}, {"Profit Centre Description", Variant("O'Connor")}});
    InsertTestRow(connection, "EmploymentBasis", {{"EmploymentBasisCode", Variant("FT")}, {"EmploymentBasisDescription", Variant("Full time")}});
    InsertTestRow(connection, "LineOfBusiness", {{"LineOfBusinessCode", Variant("LOB1")}, {"LineOfBusinessDescription", Variant("Consulting")}});
    InsertTestRow(connection, "\"PROJECT-CATEGORIES\"", {{"Category", Variant("CONS")}, {"Name", Variant("Consulting")}});
}

void BudgetPivotTest::SaveRange(const std::string& pivotId, const std::string& from, const std::string& to) {
    db.Connection()->Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = '" + pivotId + "'");
    SaveCriteria(pivotId, {{"FromFinancialYear", Variant(from.substr(0, 4))}, {"FromPeriod", Variant(from.substr(5))},
                           {"ToFinancialYear", Variant(to.substr(0, 4))}, {"ToPeriod", Variant(to.substr(5))}});
}

std::shared_ptr<CommonKit::clsProgressBar> BudgetPivotTest::BarFor(
    const std::shared_ptr<BudgetProgressRecorder>& recorder) const {
    auto bar = std::make_shared<CommonKit::clsProgressBar>();
    bar->SetEvents(recorder);
    return bar;
}

std::string BudgetPivotTest::LoggedErrors() const {
    std::string errors;
    for (const auto& row : ErrorLog()) errors += row.point + ": " + row.description + "\n";
    return errors;
}

}  // namespace CrossTabBuilder::testing
