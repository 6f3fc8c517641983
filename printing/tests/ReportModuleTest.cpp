/*
 * Runs the invoice report helpers against a test database and small layouts built in code. The
 * record source tests fill work rows, headers and items, set the parent form in the shared state,
 * then run the SQL that the module returns. The drawing tests run a one-section layout whose page
 * end event calls the line and border helpers, and compare the lines left on the finished page.
 * The remaining tests cover alignment codes, the logo and the viewer caption. The parent form must
 * be set before the module is called, because it is not passed as an argument.
 */
#include <set>

#include "PrintFixture.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "PrintLayouts/modReport.h"
#include "orlan/data/Schema.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/PageCanvas.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using orlan::Variant;
using namespace orlan::report;

// One logon's invoices selected for printing, and others' that it must not see.
class RecordSourceTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        OpenTestDatabase();
        // INV'1 and INV2 match on form, user, PID and tick. The next four invoices miss on one
        // point each: INV3 is not ticked, INV4 has another user, INV5 another PID and INV6 another
        // form. The item numbers of INV'1 run against the expected type order: MI is item 1 yet
        // must come fourth, so a sort by item number would show up. The quote in the name would
        // break SQL that pasted it in unescaped.
        Row("CUSFM082", "tester", 4242, true, "INV'1", "MI", 1);
        Row("CUSFM082", "tester", 4242, true, "INV'1", "SE", 2);
        Row("CUSFM082", "tester", 4242, true, "INV'1", "XX", 0);
        Row("CUSFM082", "tester", 4242, true, "INV'1", "PP", 3);
        Row("CUSFM082", "tester", 4242, true, "INV'1", "SW", 4);
        Row("CUSFM082", "tester", 4242, true, "INV2", "SE", 1);
        Row("CUSFM082", "tester", 4242, false, "INV3", "SE", 1);
        Row("CUSFM082", "other", 4242, true, "INV4", "SE", 1);
        Row("CUSFM082", "tester", 1, true, "INV5", "SE", 1);
        Row("SYSFM001", "tester", 4242, true, "INV6", "SE", 1);
        // Lists INV'1 under the second form as well. Its items exist already, so the empty type
        // adds none.
        Row("SYSFM001", "tester", 4242, true, "INV'1", "", 0);
    }
    // The work row of the invoice for the form and logon, and an item of the
    // invoice unless the type is empty.
    void Row(const char* object, const char* user, long pid, bool selected, const char* invoice, const char* type,
             long item) {
        const std::string key = std::string(object) + "|" + user + "|" + std::to_string(pid) + "|" + invoice;
        // The second member of the insert result is true for a new key alone, so the five item
        // rows of INV'1 under one form share a single work row.
        if (workRows.insert(key).second)
            Insert("wkGenericSubFormMapping", {{"wkgwObjectID", Variant(object)},
                                               {"wkgwSystemUserID", Variant(user)},
                                               {"wkgwSystemPID", Variant(pid)},
                                               {"wkgwCompanyID", Variant(1)},
                                               {"wkgwCheckBoxField1", Variant(selected)},
                                               {"wkgwTextField1", Variant(invoice)}});
        // Keyed by invoice alone: two forms list INV'1, but it has one header.
        if (invoices.insert(invoice).second)
            Insert("InvoiceHeader", {{"CompanyID", Variant(1)}, {"InvoiceNumber", Variant(invoice)}});
        if (*type)
            Insert("InvoiceItem", {{"CompanyID", Variant(1)},
                                   {"InvoiceNumber", Variant(invoice)},
                                   {"ItemNumber", Variant(item)},
                                   {"ItemType", Variant(type)}});
    }
    // Keys that Row has already written. They start empty for each test, as GoogleTest builds a
    // new fixture object every time.
    std::set<std::string> workRows;
    std::set<std::string> invoices;
    // Invoice and item type of each row the record source gives.
    std::vector<std::string> Read(const std::string& objectID) {
        const orlan::data::Statement sql = modReport::GetGSTInvoiceRecordSource(objectID);
        std::vector<std::string> rows;
        for (const auto& row : orlan::testkit::ReadRows(db.Connection(), sql.sql, sql.parameters)) {
            std::string invoice, type;
            // Names are compared in lower case, so the spelling of the column in the query does
            // not matter. A column that is absent leaves its part empty, giving for example
            // "INV2/".
            for (const auto& [column, value] : row) {
                if (orlan::LCase(column) == "invoicenumber") invoice = orlan::CStr(value);
                if (orlan::LCase(column) == "itemtype") type = orlan::CStr(value);
            }
            rows.push_back(invoice + "/" + type);
        }
        return rows;
    }
    // The review criteria of the same user and PID as the matching work rows. Calls add rows
    // rather than replace them, so a test that changes the document deletes the earlier row first.
    void Criteria(const Variant& documentNumber) {
        Insert("\"Main Menu\"", {{"symmCompanyID", Variant(1)},
                                 {"symmSystemUserID", Variant("tester")},
                                 {"symmLogonUserPID", Variant(4242)},
                                 {"symmObjectID", Variant("CUSRP022")},
                                 {"DocumentReviewDocumentNumber", documentNumber}});
    }
};

TEST_F(RecordSourceTest, TheInvoiceFormsRowsInItemTypeOrder) {
    State().gstrParentObjectID = "CUSFM082";
    Criteria(Variant("INV2"));  // not read for the invoice form
    EXPECT_EQ(Read("CUSRP022"), (std::vector<std::string>{"INV'1/SE", "INV'1/PP", "INV'1/SW", "INV'1/MI",
                                                          "INV'1/XX", "INV2/SE"}));
}

TEST_F(RecordSourceTest, OtherCallersAreHeldToTheReviewedDocument) {
    State().gstrParentObjectID = "SYSFM001";
    // Six rows: the five items of INV'1 and the one of INV6. A criteria row that is absent and one
    // whose document is Null must both mean no restriction.
    const std::vector<std::string> both{"INV'1/SE", "INV'1/PP", "INV'1/SW", "INV'1/MI", "INV'1/XX", "INV6/SE"};
    EXPECT_EQ(Read("CUSRP022"), both);  // no criteria row
    Criteria(Variant::Null());
    EXPECT_EQ(Read("CUSRP022"), both);
    db.Connection()->Execute("DELETE FROM \"Main Menu\"");
    Criteria(Variant("INV'1"));
    EXPECT_EQ(Read("CUSRP022"), (std::vector<std::string>{"INV'1/SE", "INV'1/PP", "INV'1/SW", "INV'1/MI", "INV'1/XX"}));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(RecordSourceTest, AFailedCriteriaReadIsReported) {
    State().gstrParentObjectID = "SYSFM001";
    // A closed connection makes the read fail. The caller then gets a null result, the error point
    // stays on the component, and the user sees one message.
    ThisComponent().connection->Close();
    EXPECT_EQ(modReport::GetSelectionCriteria("CUSRP022"), nullptr);
    EXPECT_EQ(ThisComponent().errorPoint, "ARRMD010-002");
    EXPECT_EQ(host.Messages().size(), 1u);
}

// Sizes are in twips, 1440 to the inch: the paper is 8.5 by 11 inches with half-inch margins.
// Width and height stay the same for both orientations, so the turn comes from the orientation
// field alone.
std::shared_ptr<LayoutDefinition> PageLayout(Orientation orientation) {
    auto layout = std::make_shared<LayoutDefinition>();
    layout->name = "rptLines";
    layout->paperWidth = 12240;  // turned by the orientation
    layout->paperHeight = 15840;
    layout->orientation = orientation;
    layout->marginLeft = layout->marginRight = layout->marginTop = layout->marginBottom = 720;
    SectionDefinition detail;
    detail.name = "Detail";
    detail.height = 300;
    ControlDefinition logo;
    logo.kind = ControlKind::Picture;
    logo.name = "imgInvoiceLogo";
    logo.width = logo.height = 500;
    detail.controls.push_back(logo);
    layout->sections.push_back(detail);
    return layout;
}

class LinesLayout : public ActiveReport {
public:
    explicit LinesLayout(Orientation orientation) : ActiveReport(PageLayout(orientation)) {}
    // Read at page end, so a test can change it between construction and Run.
    std::string positions = "0.16,10.4";

protected:
    // Column lines go on the canvas before the border, which fixes the order in which Lines
    // returns them.
    void PageEnd() override {
        modReport::locDrawVerticalLines(Canvas(), positions, 2.67, 6.4, 0, 0);
        modReport::DrawPageBorder(*this, 0, 0, 0);
    }
};

// Page items are variants; those that are not lines are skipped and the drawing order is kept, so
// tests can pick a line by index.
std::vector<std::array<double, 4>> Lines(const Page& page) {
    std::vector<std::array<double, 4>> lines;
    for (const auto& item : page.items)
        if (const auto* line = std::get_if<LineItem>(&item)) lines.push_back({line->x1, line->y1, line->x2, line->y2});
    return lines;
}

using PageDrawingTest = PrintTest;

TEST_F(PageDrawingTest, ColumnLinesAndTheBorderInTwips) {
    LinesLayout portrait(Orientation::Portrait);
    ASSERT_TRUE(portrait.Run());
    using L = std::array<double, 4>;
    // Positions are inches rounded to whole twips: 0.16 x 1440 = 230.4 gives 230, and 2.67 x 1440
    // = 3844.8 gives 3845. The second column, 10.4 inches or 14976, lies beyond the 12240 wide
    // page and is still recorded. The border follows as left, right, top and bottom; its foot is
    // at 15840 - 720 - 50 = 15070.
    EXPECT_EQ(Lines(portrait.Pages()->Item(0)),
              (std::vector<L>{{230, 3845, 230, 9216}, {14976, 3845, 14976, 9216}, {720, 720, 720, 15070},
                              {11520, 720, 11520, 15070}, {720, 720, 11520, 720}, {720, 15070, 11520, 15070}}));

    LinesLayout landscape(Orientation::Landscape);
    ASSERT_TRUE(landscape.Run());
    const auto lines = Lines(landscape.Pages()->Item(0));
    ASSERT_EQ(lines.size(), 6u);
    // Index 3 is the right edge, after two columns and the left edge. On the turned page the 50
    // twips come off the width, 15840 - 720 - 50, while the foot reaches 12240 - 720 = 11520.
    EXPECT_EQ(lines[3], (L{15070, 720, 15070, 11520}));

    LinesLayout badPosition(Orientation::Portrait);
    // The empty entry between the commas is no position; the error it raises at page end makes the
    // whole run return false.
    badPosition.positions = "0.16,,10.4";
    EXPECT_FALSE(badPosition.Run());
}

TEST_F(PageDrawingTest, StoredAlignments) {
    // Of these values just 2 and 3 give something other than 0. As 2.5 gives 0, a fraction is not
    // rounded or cut to 2 first.
    const std::pair<double, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 1}, {2.5, 0}, {7, 0}};
    for (const auto& [stored, expected] : cases) EXPECT_EQ(modReport::ConvertFieldAlignment(stored), expected) << stored;
}

TEST_F(PageDrawingTest, TheLogoIsTheCompanysOrNone) {
    OpenTestDatabase();
    // A logo file that does not exist is an ordinary case: no picture, no log entry and no
    // message, whether the path comes from the company row or from the caller.
    AddCompany({{"InvoiceLogoFileName", Variant("/no/such/logo.png")}});
    LinesLayout layout(Orientation::Portrait);
    modReport::pSetInvoiceLogo(layout);
    EXPECT_EQ(layout.Controls("imgInvoiceLogo").GetPicture(), nullptr);
    modReport::pSetInvoiceLogo_Picture(layout, "/no/such/picture.png");
    EXPECT_EQ(layout.Controls("imgInvoiceLogo").GetPicture(), nullptr);
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(PageDrawingTest, TheViewerCaptionFromTheObjectsRow) {
    OpenTestDatabase();
    Insert("ObjectControl", {{"ObjectID", Variant("CUSRP022")}, {"ObjectCaption", Variant("Tax Invoice")}});
    Insert("ObjectControl", {{"ObjectID", Variant("CUSRP046")}, {"ObjectCaption", Variant::Null()}});
    LinesLayout layout(Orientation::Portrait);
    // A Null caption and an object without a row both give empty brackets. The part before the
    // dash is still blank here, so these cases must run before the environment is set up below.
    const std::pair<const char*, const char*> cases[] = {
        {"CUSRP022", " - [Tax Invoice]"}, {"CUSRP046", " - []"}, {"CUSRP099", " - []"}};
    for (const auto& [object, caption] : cases) {
        modLoadFormReport::InvoiceReportLoad(object, layout);
        EXPECT_EQ(State().gstrViewerCaption, caption) << object;
    }
    app.SetupEnvironment_ReportProperties(0, Variant(""), Variant(""), Variant("Orlan"), Variant(""), Variant(""),
                                          Variant(""), Variant(""));
    modLoadFormReport::InvoiceReportLoad("CUSRP022", layout);
    EXPECT_EQ(State().gstrViewerCaption, "Orlan - [Tax Invoice]");
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace PrintLayouts
