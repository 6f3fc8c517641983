/*
 * Runs the three invoice sub-reports inside a small parent report built in code, over fixture
 * tables made for the purpose. The parent groups by invoice number; when a group footer is
 * formatted, it points the sub-reports at the rows of that invoice, and their output lands on the
 * parent's pages. The sub-reports work with the parent through its shared fields and its currency
 * method. The parent's layout name selects the landscape or portrait behaviour, so the tests vary
 * that name and then inspect the printed text, the control sizes and the flags.
 */
#include "PrintFixture.h"
#include "PrintLayouts/InvoiceSubReports.h"
#include "PrintLayouts/modCurrencyProcessing.h"
#include "orlan/data/Schema.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using namespace orlan::report;

// The text box carries the group's invoice number, which the footer handler reads back to build
// its queries. The query sorts by the grouping field, since a group breaks where the value changes
// and unsorted rows could split an invoice. The detail section has no height but still raises its
// Format event.
std::shared_ptr<LayoutDefinition> ParentLayout(const std::string& name, const std::string& connection) {
    auto layout = std::make_shared<LayoutDefinition>();
    layout->name = name;
    SectionDefinition header;
    header.kind = SectionKind::GroupHeader;
    header.name = "ghInvoice";
    header.groupBy = "InvoiceNumber";
    header.height = 300;
    ControlDefinition number;
    number.kind = ControlKind::TextBox;
    number.name = "txtInvoiceNumber";
    number.dataField = "InvoiceNumber";
    number.width = 2000;
    number.height = 250;
    ControlDefinition data;
    data.kind = ControlKind::DataControl;
    data.name = "dcInvoices";
    data.connectionString = connection;
    data.source = "SELECT InvoiceNumber FROM InvoiceFixture ORDER BY InvoiceNumber";
    header.controls = {number, data};
    SectionDefinition detail;
    detail.name = "Detail";
    detail.height = 0;
    SectionDefinition footer;
    footer.kind = SectionKind::GroupFooter;
    footer.name = "ftrInvoice";
    footer.height = 900;
    int top = 0;
    // The holders are stacked at 0, 300 and 600, filling the 900 of the footer. Their order is the
    // order of printing, and ReportStart finds them by these names.
    for (const char* name : {"cldPrintGSTInvoiceTotalSub", "cldPrintGSTInvoiceUDT", "cldPrintGSTInvoiceUDTAttachment"}) {
        ControlDefinition holder;
        holder.kind = ControlKind::SubReport;
        holder.name = name;
        holder.top = top;
        holder.width = 11000;
        holder.height = 300;
        top += 300;
        footer.controls.push_back(holder);
    }
    layout->sections = {header, detail, footer};
    return layout;
}

// Stands for the tax-invoice layouts: the three sub-reports in the invoice
// footer, each given its rows of the invoice shown.
class TestInvoice : public ActiveReport, public GSTInvoiceParent {
public:
    TestInvoice(const std::string& name, const std::string& connection)
        : ActiveReport(ParentLayout(name, connection)), connection_(connection) {
        // Detail is formatted ahead of its group's footer, so the flag is cleared for every
        // invoice and a value left by the previous one cannot carry over.
        Sections("Detail").Format = [this] {
            if (attachment) attachment->booPrintingUDTAttachments = false;
        };
        // Runs once the group's rows are done, when the text box shows the invoice being closed.
        // The sub-reports are used without a null check: ReportStart has created them by the time
        // a section is formatted.
        Sections("ftrInvoice").Format = [this] {
            const std::string invoice = "'" + Controls("txtInvoiceNumber").Text() + "'";
            Give(*total, "SELECT * FROM TaxTotalsFixture WHERE InvoiceNumber = " + invoice);
            Give(*texts, "SELECT * FROM TextFixture WHERE Attach = 0 AND InvoiceNumber = " + invoice);
            // Both text sub-reports read the same table and are told apart by Attach, 0 for text
            // on the invoice and 1 for the attachment.
            Give(*attachment,
                 "SELECT * FROM TextFixture WHERE Attach = 1 AND InvoiceNumber = " + invoice + " ORDER BY dnutUDTID");
        };
    }
    // The parent's side of the currency formatting that sub-reports ask for. The style is fixed
    // here and the first argument is ignored.
    std::string pFormat_CurrencyControl(bool, double value) override {
        return modCurrencyProcessing::FormatCurrencyValue(value, 2, 3, ",", "$", ".", "3", 0, 0, false);
    }
    // Empty until Run reaches ReportStart; public so that tests can inspect the controls
    // afterwards.
    std::shared_ptr<rptPrintGSTInvoiceTotalSub> total;
    std::shared_ptr<rptPrintGSTInvoiceUDT> texts;
    std::shared_ptr<rptPrintGSTInvoiceUDTAttachment> attachment;
    std::vector<bool> attachmentPages;  // the flag at each page end

protected:
    void ReportStart() override {
        // Must start false, because the narrowing is skipped once it is set; the portrait test
        // expects to find it true after the run.
        pbooSubformShrunkAlready = false;
        pstrREPORTCurrencyFormat = "#,##0.00;(#,##0.00)";
        // New sub-reports are made for the run and shared between the holders and these members,
        // which is why their final state can still be read when the run is over.
        total = std::make_shared<rptPrintGSTInvoiceTotalSub>();
        texts = std::make_shared<rptPrintGSTInvoiceUDT>();
        attachment = std::make_shared<rptPrintGSTInvoiceUDTAttachment>();
        Controls("cldPrintGSTInvoiceTotalSub").SetReport(total);
        Controls("cldPrintGSTInvoiceUDT").SetReport(texts);
        Controls("cldPrintGSTInvoiceUDTAttachment").SetReport(attachment);
    }
    void PageEnd() override { attachmentPages.push_back(attachment->booPrintingUDTAttachments); }

private:
    void Give(ActiveReport& sub, const std::string& sql) {
        sub.DataSource().SetConnectionString(connection_);
        sub.DataSource().SetSource(sql);
    }
    std::string connection_;
};

class SubReportsTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The fixture tables stand apart from the application's own schema, and hold just the
        // columns the sub-reports need plus Attach.
        orlan::data::ApplyDdl(*db.Connection(),
                              "CREATE TABLE InvoiceFixture (InvoiceNumber VARCHAR(10) NOT NULL PRIMARY KEY);"
                              "CREATE TABLE TaxTotalsFixture (InvoiceNumber VARCHAR(10) NOT NULL, "
                              "TaxCode VARCHAR(10) NOT NULL, tcdeTaxRate FLOAT NULL, tcdeDescription VARCHAR(50) NULL, "
                              "InvoiceAmount FLOAT NULL, TaxAmount FLOAT NULL);"
                              "CREATE TABLE TextFixture (InvoiceNumber VARCHAR(10) NOT NULL, dnutUDTID INTEGER NOT NULL, "
                              "dudtUDTText VARCHAR(200) NULL, Attach INTEGER NOT NULL);");
        OpenTestDatabase();
        for (const char* invoice : {"INV1", "INV2"}) Insert("InvoiceFixture", {{"InvoiceNumber", Variant(invoice)}});
        // INV1 has a negative tax amount to bring out the bracketed style, and INV2 has Null
        // amounts, which must print as 0.00. INV2 gets no text rows, so both of its text
        // sub-reports are empty.
        Insert("TaxTotalsFixture", {{"InvoiceNumber", Variant("INV1")}, {"TaxCode", Variant("GST")},
                                    {"tcdeTaxRate", Variant(10.0)}, {"tcdeDescription", Variant("Goods and services")},
                                    {"InvoiceAmount", Variant(1234.5)}, {"TaxAmount", Variant(-123.45)}});
        Insert("TaxTotalsFixture", {{"InvoiceNumber", Variant("INV2")}, {"TaxCode", Variant("FRE")},
                                    {"tcdeTaxRate", Variant(0.0)}, {"tcdeDescription", Variant("Free")},
                                    {"InvoiceAmount", Variant::Null()}, {"TaxAmount", Variant::Null()}});
        Insert("TextFixture", {{"InvoiceNumber", Variant("INV1")}, {"dnutUDTID", Variant(1)},
                               {"dudtUDTText", Variant("Thank you")}, {"Attach", Variant(0)}});
        Insert("TextFixture", {{"InvoiceNumber", Variant("INV1")}, {"dnutUDTID", Variant(2)},
                               {"dudtUDTText", Variant("Terms of trade")}, {"Attach", Variant(1)}});
    }
    // Every text the run printed, by control, in order.
    static std::vector<std::string> Printed(const ActiveReport& report, const std::string& control) {
        // Matches on the control name across the pages, including text that came from sub-reports.
        // Wrapped lines are joined with nothing between them, so a control yields one entry
        // however it was broken.
        std::vector<std::string> texts;
        for (std::size_t page = 0; page < report.Pages()->Count(); ++page)
            for (const auto& item : report.Pages()->Item(page).items)
                if (const auto* text = std::get_if<TextItem>(&item); text && text->control == control) {
                    std::string joined;
                    for (const auto& line : text->lines) joined += line.text;
                    texts.push_back(joined);
                }
        return texts;
    }
};

TEST_F(SubReportsTest, TheRowsOfEachInvoiceInItsCurrencyStyle) {
    TestInvoice invoice("rptPrintGSTInvoice", db.ConnectionString());
    ASSERT_TRUE(invoice.Run());
    // One entry per invoice, INV1 first. The tax of -123.45 prints as (123.45), and the Null
    // amounts of INV2 as 0.00.
    EXPECT_EQ(Printed(invoice, "lblInvoiceAmount"), (std::vector<std::string>{"1,234.50", "0.00"}));
    EXPECT_EQ(Printed(invoice, "lblTaxAmount"), (std::vector<std::string>{"(123.45)", "0.00"}));
    // Both text sub-reports use this control name, so the list shows the invoice text first and
    // the attachment after it.
    EXPECT_EQ(Printed(invoice, "dudtUDTText"), (std::vector<std::string>{"Thank you", "Terms of trade"}));
    EXPECT_EQ(invoice.total->Controls("lblDescription").Width(), 1650);  // landscape keeps the design
    EXPECT_EQ(invoice.texts->Controls("dudtUDTText").Width(), 4320);
    EXPECT_EQ(invoice.total->Controls("InvoiceAmount").OutputFormat(), "#,##0.00;(#,##0.00)");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SubReportsTest, ThePortraitInvoiceNarrowsTheTotalsOnce) {
    // Differs from the landscape test in the layout name alone. The footer is formatted for two
    // invoices, so a narrowing repeated for the second would leave smaller figures than those
    // below.
    TestInvoice invoice("rptPrintGSTInvoicePortrait", db.ConnectionString());
    ASSERT_TRUE(invoice.Run());
    EXPECT_TRUE(invoice.pbooSubformShrunkAlready);
    // The end of one line and the start of the next must stay on the same point, 4241.16, or the
    // rule would show a gap. The sizes are fractions, hence the comparison that allows for
    // rounding in the last digits.
    const Control& line = invoice.total->Controls("Line105");
    EXPECT_DOUBLE_EQ(line.X2(), 4241.16);
    EXPECT_DOUBLE_EQ(invoice.total->Controls("Line106").X1(), 4241.16);
    EXPECT_DOUBLE_EQ(invoice.total->Controls("lblInvoiceAmount").Left(), 2126.25);
    EXPECT_DOUBLE_EQ(invoice.total->Controls("lblTaxAmount").Width(), 963.9);
    EXPECT_DOUBLE_EQ(invoice.total->Controls("TaxRate").Width(), 441);
    // The invoice text is narrower than the 4320 of landscape, while the attachment has a width of
    // its own.
    EXPECT_EQ(invoice.texts->Controls("dudtUDTText").Width(), 3921);
    EXPECT_EQ(invoice.attachment->Controls("dudtUDTText").Width(), 10300);
}

TEST_F(SubReportsTest, TheAttachmentFlagFollowsItsRows) {
    TestInvoice invoice("rptPrintGSTInvoice", db.ConnectionString());
    ASSERT_TRUE(invoice.Run());
    ASSERT_FALSE(invoice.attachmentPages.empty());
    // The attachment of INV1 printed; INV2, the last invoice, has none.
    EXPECT_FALSE(invoice.attachment->booPrintingUDTAttachments);
}

}  // namespace
}  // namespace PrintLayouts
