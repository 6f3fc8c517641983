/*
 * Puts a test's session in place through the Application setters and clears the component's state
 * afterwards. That state is reached through State() and outlives a single test, so what TearDown
 * leaves in it is seen by the next one. AddCompany writes its rows through the test's own
 * connection; OpenTestDatabase is what opens the component's.
 */
#include "PrintFixture.h"

#include "OrlanShared/CallerContext.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

void PrintTest::SetUp() {
    // The pair "tester" and 4242 is repeated in the [Main Menu] row that QuotePrintTest::Choose
    // writes; change them together, or the row no longer belongs to this session.
    app.SetupEnvironment_General("tester", 4242, "", OrlanShared::kSqlServer, "", "", "", 0, "7.1.0", "2019-07-01");
    Application::Formats formats;
    formats.strOrlanDateEntryFormat = "dd/mm/yyyy";
    formats.strOrlanCurrencyFormat = "$#,##0.00";
    formats.strOrlanCurrencyFormatWholeDollar = "$#,##0";
    app.SetupEnvironment_Formats(formats);
    app.SetupEnvironment_CompanyDetails(1, "Front-end Name", "FEN", "Front Dollar", "FD", "FRD", orlan::Variant("F$"));
}

void PrintTest::TearDown() {
    // The database is closed while the state still holds its connection; the pointer and the
    // stored text are dropped after that. The fields are reset one by one, so a new field in the
    // state needs its own line here.
    modADODataAccessHandler::CloseDatabase();
    ModuleState& state = State();
    state.component.connection.reset();
    state.component.storedConnectionText.clear();
    state.component.errorPoint.clear();
    state.component.errorMessage.clear();
    state.env = Environment{};
    state.currency = CompanyCurrency{};
    state.gstrReportErrorPoint.clear();
    state.gstrReportErrorMessage.clear();
    state.gstrParentObjectID.clear();
    state.gbolNoDataReturned = false;
    state.gstrProgramTrace.clear();
    state.gstrViewerCaption.clear();
}

void PrintTest::OpenTestDatabase() {
    std::string text = db.ConnectionString();
    // A failed ASSERT leaves this helper but not its caller, which carries on without a
    // connection.
    ASSERT_TRUE(modADODataAccessHandler::OpenDatabase(text));
}

void PrintTest::AddCompany(const orlan::testkit::TestRow& companyChanges,
                           const orlan::testkit::TestRow& currencyChanges) {
    using orlan::Variant;
    Insert("CurrencyCodes",
           orlan::testkit::WithChanges({{"cucoCurrencyCode", Variant("AUD")},
                                        {"cucoCurrencyName", Variant("Australian Dollar")},
                                        {"cucoCurrencyAbbreviatedName", Variant("Dollar")},
                                        {"cucoCurrencySymbol", Variant("$")},
                                        {"cucoCurrencyDigitsAfterDecimal", Variant(2)},
                                        {"cucoCurrencyDecimalSymbol", Variant(".")},
                                        {"cucoCurrencyDigitGrouping", Variant(1)},
                                        {"cucoCurrencyDigitGroupSizes", Variant("3;0")},
                                        {"cucoCurrencyDigitGroupingSymbol", Variant(",")},
                                        {"cucoCurrencyPositivePattern", Variant(0)},
                                        {"cucoCurrencyNegativePattern", Variant(1)}},
                                       currencyChanges));
    // The company points to its currency by code, so a test that changes the code must change it
    // in both rows.
    Insert("Company", orlan::testkit::WithChanges({{"CompanyID", Variant(1)},
                                                   {"CompanyName", Variant("Harbour Consulting")},
                                                   {"CompanyAbbreviatedName", Variant("HC")},
                                                   {"CurrencyCode", Variant("AUD")},
                                                   {"InvoiceLogoFileName", Variant("logo.png")},
                                                   {"GSTText", Variant("GST")}},
                                                  companyChanges));
}

// The name goes into the SQL text as it is. Each row holds one column, hence begin(), and a null
// reads "<null>" to keep it apart from an empty text.
std::vector<std::string> PrintTest::LogColumn(const std::string& column) const {
    std::vector<std::string> values;
    for (const auto& row : orlan::testkit::ReadRows(db.Connection(), "SELECT " + column +
                                                                         " FROM OrlanErrorLog ORDER BY ErrorLogID"))
        values.push_back(row.begin()->second.IsNull() ? "<null>" : orlan::CStr(row.begin()->second));
    return values;
}

}  // namespace PrintLayouts
