/*
 * Checks the look-ups and text helpers that layouts rely on: company details, main-menu criteria,
 * replacement texts, SQL literals and blank values. Most tests put rows into a test database, call
 * a function and compare its result together with the environment, the shared state or the error
 * log. They keep three outcomes apart: a row found; no row, which gives false or a fallback and
 * reports nothing; and a failure, which is reported under its own point.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modString.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;

// Gives the tests an open database. The override has to call PrintTest::SetUp itself, because it
// replaces the base version.
class CompanyTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        OpenTestDatabase();
    }
};

TEST_F(CompanyTest, TheCompanyRowReplacesTheFrontEndsValues) {
    // The Null columns show that a row replaces the earlier values even where it has nothing to
    // give: the symbol becomes empty and the negative pattern 0.
    AddCompany({}, {{"cucoCurrencySymbol", Variant::Null()}, {"cucoCurrencyNegativePattern", Variant::Null()}});
    EXPECT_TRUE(modCompanyProcessing::pSetCompanyDetails(1));
    const Environment& env = Env();
    EXPECT_EQ(env.vstrCompanyName, "Harbour Consulting");
    EXPECT_EQ(env.vstrCompanyAbbreviatedName, "HC");
    EXPECT_EQ(env.vstrCompanyCurrencyText, "Australian Dollar");
    EXPECT_EQ(env.vstrCompanyCurrencyAbbreviatedText, "Dollar");
    EXPECT_EQ(env.vstrCompanyCurrencyCode, "AUD");
    EXPECT_EQ(env.vstrCompanyCurrencySymbol, "");
    const CompanyCurrency& currency = State().currency;
    EXPECT_EQ(currency.gintCurrencyDigitsAfterDecimal, 2);
    EXPECT_EQ(currency.gstrCurrencyDecimalSymbol, ".");
    EXPECT_EQ(currency.gintCurrencyDigitGrouping, 1);
    EXPECT_EQ(currency.gstrCurrencyDigitGroupSizes, "3;0");
    EXPECT_EQ(currency.gstrCurrencyDigitGroupingSymbol, ",");
    EXPECT_EQ(currency.gintCurrencyPositivePattern, 0);
    EXPECT_EQ(currency.gintCurrencyNegativePattern, 0);
}

TEST_F(CompanyTest, WithNoRowTheFrontEndsValuesStay) {
    AddCompany();
    // Company 2 has no row, so the call returns false, the front end's values stay and nothing is
    // logged.
    EXPECT_FALSE(modCompanyProcessing::pSetCompanyDetails(2));
    EXPECT_EQ(Env().vstrCompanyName, "Front-end Name");
    EXPECT_EQ(Env().vstrCompanyCurrencySymbol, "F$");
    EXPECT_EQ(State().currency.gstrCurrencyDigitGroupSizes, "");
    EXPECT_TRUE(ErrorLog().empty());

    // Filled beforehand so that the look-up is seen to clear the logo, while the name falls back
    // to the front end's.
    std::string logo = "old", name;
    EXPECT_FALSE(modCompanyProcessing::GetCompanyInvoiceLogoDetails(2, logo, name));
    EXPECT_EQ(logo, "");
    EXPECT_EQ(name, "Front-end Name");
    EXPECT_TRUE(modCompanyProcessing::GetCompanyInvoiceLogoDetails(1, logo, name));
    EXPECT_EQ(logo, "logo.png");
    EXPECT_EQ(name, "Harbour Consulting");

    std::string gst = "old";
    EXPECT_FALSE(modCompanyProcessing::GetGSTText(2, gst));
    EXPECT_EQ(gst, "");
    EXPECT_TRUE(modCompanyProcessing::GetGSTText(1, gst));
    EXPECT_EQ(gst, "GST");
}

TEST_F(CompanyTest, ALookUpOnABrokenConnectionIsReportedUnderItsPoint) {
    AddCompany();
    // Closing the connection makes the look-ups themselves fail, which is reported, unlike a
    // missing row.
    ThisComponent().connection->Close();
    EXPECT_FALSE(modCompanyProcessing::pSetCompanyDetails(1));
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD014-COY1");
    // With position 0, rfind matches at the start of the text or not at all, so this checks a
    // prefix and leaves the rest of the message open.
    EXPECT_EQ(ThisComponent().errorMessage.rfind("ARRMD014-COY1:- Error Getting Company Details.\r\n", 0), 0u);
    std::string logo, name, gst;
    EXPECT_FALSE(modCompanyProcessing::GetCompanyInvoiceLogoDetails(1, logo, name));
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD014-COY3");
    EXPECT_FALSE(modCompanyProcessing::GetGSTText(1, gst));
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD014-COY10");
    EXPECT_EQ(ThisComponent().errorMessage.rfind("ARRMD014-COY10:- Error Getting GST Text Setting.", 0), 0u);
    // One message from each of the three failed calls, while errorPoint holds just the latest.
    EXPECT_EQ(host.Messages().size(), 3u);
}

TEST_F(CompanyTest, TheMainMenuObjectOfALayout) {
    Insert("ObjectControl", {{"ObjectID", Variant("CUSRP022")}, {"MainMenuObjectID", Variant("CUSFM082")}});
    Insert("ObjectMasterList", {{"ObjectID", Variant("CUSRP022")}, {"ObjectName", Variant("rptPrintGSTInvoice")}});
    // A Null menu object gives an empty text, whereas a layout name without a row gives ALL
    // OBJECTS, so a caller can tell the two apart.
    Insert("ObjectControl", {{"ObjectID", Variant("CUSRP046")}, {"MainMenuObjectID", Variant::Null()}});
    Insert("ObjectMasterList", {{"ObjectID", Variant("CUSRP046")}, {"ObjectName", Variant("rpt'Portrait")}});
    EXPECT_EQ(modMainMenu::GetMainMenuObjectID("rptPrintGSTInvoice"), "CUSFM082");
    EXPECT_EQ(modMainMenu::GetMainMenuObjectID("rpt'Portrait"), "");
    EXPECT_EQ(modMainMenu::GetMainMenuObjectID("rptUnknown"), "ALL OBJECTS");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CompanyTest, TheCriteriaSelectTheUsersRowEvenWithAQuoteInTheUserID) {
    app.SetupEnvironment_General("o'brien", 77, "", "SQL Server", "", "", "", 0, "7.1.0", "2019-07-01");
    Insert("\"Main Menu\"", {{"symmCompanyID", Variant(1)},
                         {"symmSystemUserID", Variant("o'brien")},
                         {"symmLogonUserPID", Variant(77)},
                         {"symmObjectID", Variant("CUSFM'82")}});
    // Differs from the first row in the company alone, so reading a single row below depends on
    // the company condition.
    Insert("\"Main Menu\"", {{"symmCompanyID", Variant(2)},
                         {"symmSystemUserID", Variant("o'brien")},
                         {"symmLogonUserPID", Variant(77)},
                         {"symmObjectID", Variant("CUSFM'82")}});
    const std::string where = modMainMenu::BuildMainMenuWhere("CUSFM'82");
    // An apostrophe inside a value is doubled, which SQL reads as one: o'brien becomes 'o''brien'.
    // The text begins with a space so that it can follow WHERE directly.
    EXPECT_EQ(where, " symmCompanyID = 1 AND symmSystemUserID = 'o''brien' AND symmLogonUserPID = 77"
                     " AND symmObjectID = 'CUSFM''82'");
    EXPECT_EQ(orlan::testkit::ReadRows(db.Connection(), "SELECT * FROM \"Main Menu\" WHERE" + where).size(), 1u);
}

TEST_F(CompanyTest, ADocumentFieldsReplacement) {
    const orlan::testkit::TestRow row = {{"CompanyID", Variant(1)},
                                         {"dotrDocumentObjectID", Variant("PRJRP064")},
                                         {"dotrDocumentFieldID", Variant("lblQuoteDescription")},
                                         {"dotrDocumentText", Variant("Proposal")},
                                         {"dotrFieldAlignData", Variant(2)},
                                         {"dotrFieldFontName", Variant("Arial")},
                                         {"dotrFieldFontSize", Variant(12.5)},
                                         {"dotrFieldFontWeight", Variant(700)},
                                         {"dotrFieldItalic", Variant(true)},
                                         {"dotrFieldUnderline", Variant(false)},
                                         {"dotrHideField", Variant(true)}};
    Insert("DocumentTextReplacements", row);
    // A Null text makes the read of this row fail and be reported, unlike a field that has no row.
    Insert("DocumentTextReplacements",
           orlan::testkit::WithChanges(row, {{"dotrDocumentFieldID", Variant("lbl'Order")},
                                             {"dotrDocumentText", Variant::Null()}}));
    modDocumentNumber::TextReplacement out;
    EXPECT_TRUE(modDocumentNumber::ReadDocumentTextReplacements("PRJRP064", "lblQuoteDescription", out));
    EXPECT_EQ(out.text, "Proposal");
    EXPECT_EQ(out.alignment, 2);
    EXPECT_EQ(out.fontName, "Arial");
    EXPECT_EQ(out.fontSize, 12.5);
    EXPECT_EQ(out.fontWeight, 700);
    EXPECT_TRUE(out.italic);
    EXPECT_FALSE(out.underline);
    EXPECT_TRUE(out.hide);

    // Shows that a missing row leaves the caller's structure as it was.
    modDocumentNumber::TextReplacement untouched;
    untouched.text = "kept";
    EXPECT_FALSE(modDocumentNumber::ReadDocumentTextReplacements("PRJRP064", "lblMissing", untouched));
    EXPECT_EQ(untouched.text, "kept");
    EXPECT_TRUE(ErrorLog().empty());

    EXPECT_FALSE(modDocumentNumber::ReadDocumentTextReplacements("PRJRP064", "lbl'Order", untouched));
    // An ASSERT, because the next lines index the first entry.
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "ARRMD005-003");
    // The literal in the logged detail has its apostrophe doubled, so the name itself did not
    // break the statement.
    EXPECT_NE(ErrorLog()[0].detail.find("'lbl''Order'"), std::string::npos);
}

TEST_F(CompanyTest, SqlLiteralsByTypeCodeAndForm) {
    struct Case {
        Variant value;
        int code;
        bool sqlServerForm;
        const char* dbType;
        std::string expected;
    };
    const Variant when = orlan::CDate(Variant("2024-03-05 14:07:09"));
    // One date-time value gives its date under code 7, its time under 99 and both under 100.
    // Quotes or # signs depend on the form and the database type together: code 100 in the SQL
    // Server form still gives # for Oracle. True becomes 1 where both say SQL Server; in the other
    // two rows it is the text that CStr gives.
    const Case cases[] = {
        {Variant(true), 11, true, "SQL Server", "1"},
        {Variant(false), 11, true, "SQL Server", "0"},
        {Variant(true), 11, true, "MS Access", orlan::CStr(Variant(true))},
        {Variant(true), 11, false, "SQL Server", orlan::CStr(Variant(true))},
        {when, 7, true, "SQL Server", "'2024-03-05'"},
        {when, 7, false, "SQL Server", "#2024-03-05#"},
        {when, 99, true, "SQL Server", "'14:07:09'"},
        {when, 100, true, "SQL Server", "'2024-03-05 14:07:09'"},
        {when, 100, true, "Oracle", "#2024-03-05 14:07:09#"},
        {Variant(42L), 3, true, "SQL Server", "42"},
        {Variant("it's"), 0, true, "SQL Server", "'it''s'"},
        {Variant("x"), 1001, true, "SQL Server", "'x'"},
    };
    for (const Case& c : cases) {
        // The formatter takes the database type from the environment, so it must be set before the
        // call.
        Env().strDBType = c.dbType;
        EXPECT_EQ(modStringHandler::FormatSQLValue(c.value, c.code, c.sqlServerForm), c.expected)
            << c.code << " " << c.dbType;
    }
    // A Null has no literal: the formatter raises rather than break the statement with an empty text.
    Env().strDBType = "SQL Server";
    EXPECT_THROW(modStringHandler::FormatSQLValue(Variant::Null(), 0, true), orlan::RuntimeError);
}

TEST_F(CompanyTest, BlankValues) {
    EXPECT_TRUE(modString::ProcessBlankField(Variant("   ")));
    EXPECT_TRUE(modString::ProcessBlankField(Variant()));
    EXPECT_TRUE(modString::ProcessBlankField(Variant::Null()));
    // The number zero is a value and does not count as blank.
    EXPECT_FALSE(modString::ProcessBlankField(Variant(0)));
    EXPECT_FALSE(modString::ProcessBlankField(Variant(" a ")));
}

}  // namespace
}  // namespace PrintLayouts
