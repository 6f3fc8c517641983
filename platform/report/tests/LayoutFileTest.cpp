#include <gtest/gtest.h>

#include <string>

#include "orlan/report/LayoutFile.h"
#include "orlan/report/ReportErrors.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::report {
namespace {

TEST(LayoutFile, TheEmbeddedFileGivesItsSettingsSectionsAndControls) {
    const auto layout = LoadEmbeddedLayout("rptEmbeddedSample");
    EXPECT_EQ(layout->name, "rptEmbeddedSample");
    EXPECT_EQ(layout->fileName, "rptEmbeddedSample.xml");
    EXPECT_EQ(layout->orientation, Orientation::Landscape);
    EXPECT_TRUE(layout->paper.empty());
    EXPECT_EQ(layout->printWidth, 15196);
    EXPECT_EQ(layout->marginLeft, 792);
    EXPECT_EQ(layout->marginBottom, 851);
    EXPECT_EQ(layout->font.name, "Arial");
    EXPECT_EQ(layout->font.size, 8);

    ASSERT_EQ(layout->sections.size(), 5u);
    const SectionDefinition& header = layout->sections[1];
    EXPECT_EQ(header.kind, SectionKind::GroupHeader);
    EXPECT_EQ(header.groupBy, "InvoiceNumber");
    EXPECT_TRUE(header.repeat);
    EXPECT_EQ(header.newPage, NewPage::Before);
    ASSERT_EQ(header.controls.size(), 3u);
    EXPECT_EQ(header.controls[0].caption, "Number:");
    ASSERT_TRUE(header.controls[0].font);
    EXPECT_TRUE(header.controls[0].font->bold);
    EXPECT_EQ(header.controls[0].font->size, 8) << "a control's font starts from the report's";
    EXPECT_EQ(header.controls[1].alignment, Alignment::Right);
    EXPECT_FALSE(header.controls[1].font) << "no font attribute: the report's font";
    const ControlDefinition& line = header.controls[2];
    EXPECT_EQ(line.kind, ControlKind::Line);
    EXPECT_EQ(line.x1, 1247);
    EXPECT_EQ(line.y2, 568);

    const ControlDefinition& amount = layout->sections[2].controls[1];
    EXPECT_EQ(amount.outputFormat, "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(amount.font->name, "Arial Unicode MS");
    EXPECT_EQ(amount.foreColor, Color{0x333333});
    EXPECT_TRUE(amount.canGrow);
    EXPECT_EQ(amount.line, 14);

    const SectionDefinition& footer = layout->sections[3];
    EXPECT_EQ(footer.controls[0].summary, SummaryKind::Sum);
    EXPECT_EQ(footer.controls[0].summaryGroup, "hdrInvoiceNumber");
    EXPECT_FALSE(footer.controls[0].visible);
    EXPECT_FALSE(footer.controls[1].enabled);
}

TEST(LayoutFile, AnEmbeddedLayoutIsReadOnceAndAMissingOneRaises) {
    EXPECT_EQ(LoadEmbeddedLayout("rptEmbeddedSample"), LoadEmbeddedLayout("rptEmbeddedSample"));
    EXPECT_FALSE(HasEmbeddedLayout("rptNoSuchLayout"));
    EXPECT_RAISES(LoadEmbeddedLayout("rptNoSuchLayout"), err::FileNotFound);
}

TEST(LayoutFile, AMalformedEmbeddedFileIsRefusedEachTimeItIsAskedFor) {
    RegisterEmbeddedLayout("rptBroken.xml", "<report name=\"rptBroken\">\n<section kind=\"detail\" name=\"Detail\" height=\"x\"/>\n</report>");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LoadEmbeddedLayout("rptBroken");
            FAIL() << "a malformed file was accepted";
        } catch (const LayoutFileError& e) {
            EXPECT_EQ(e.Line(), 2);
            EXPECT_EQ(e.Description(), "rptBroken.xml, line 2: height 'x' is not a number");
        }
    }
}

std::string Wrap(const std::string& sections, const std::string& reportAttributes = "") {
    return "<report name=\"rptCase\"" + reportAttributes + ">\n" + sections + "</report>\n";
}

const std::string kDetail = "<section kind=\"detail\" name=\"Detail\" height=\"300\"/>\n";

struct Malformed {
    const char* what;
    std::string text;
    int line;
    const char* problem;
};

TEST(LayoutFile, MalformedFilesAreRefusedNamingTheirLine) {
    const Malformed cases[] = {
        {"broken XML", Wrap("<section kind=\"detail\" name=\"Detail\">\n<label name=\"a\"\n</section>\n"), 4,
         "not well-formed XML"},
        {"wrong root", "<layout name=\"x\"/>", 1, "the root element must be <report>"},
        {"unknown attribute", Wrap("<section kind=\"detail\" name=\"Detail\" hieght=\"300\"/>\n"), 2,
         "<section> has no attribute 'hieght'"},
        {"unknown control", Wrap("<section kind=\"detail\" name=\"Detail\">\n<button name=\"b\"/>\n</section>\n"), 3,
         "unknown control <button>"},
        {"attribute of another kind", Wrap("<section kind=\"detail\" name=\"Detail\">\n<line name=\"l\" left=\"3\"/>\n</section>\n"), 3,
         "<line> has no attribute 'left'"},
        {"bad Boolean", Wrap("<section kind=\"detail\" name=\"Detail\" visible=\"yes\"/>\n"), 2,
         "visible must be true or false, not 'yes'"},
        {"bad colour", Wrap("<section kind=\"detail\" name=\"Detail\">\n<label name=\"a\" foreColor=\"red\"/>\n</section>\n"), 3,
         "foreColor 'red' is not a colour of the form #RRGGBB"},
        {"negative size", Wrap("<section kind=\"detail\" name=\"Detail\">\n<label name=\"a\" width=\"-4\"/>\n</section>\n"), 3,
         "width may not be negative"},
        {"unknown kind", Wrap("<section kind=\"body\" name=\"Detail\"/>\n"), 2,
         "kind 'body' is none of reportHeader, pageHeader, groupHeader, detail, groupFooter, pageFooter, reportFooter"},
        {"no name", Wrap("<section kind=\"detail\" name=\"Detail\">\n<label caption=\"x\"/>\n</section>\n"), 3,
         "<label> needs a name"},
        {"name with a blank", Wrap("<section kind=\"detail\" name=\"De tail\"/>\n"), 2,
         "the name 'De tail' may hold only letters, digits and '_'"},
        {"name used twice", Wrap("<section kind=\"detail\" name=\"Detail\">\n<label name=\"a\"/>\n<label name=\"a\"/>\n</section>\n"), 4,
         "the name 'a' is used twice"},
        {"section out of place", Wrap(kDetail + "<section kind=\"pageHeader\" name=\"PageHeader\"/>\n"), 3,
         "section 'PageHeader' is out of place"},
        {"two details", Wrap(kDetail + "<section kind=\"detail\" name=\"Detail2\"/>\n"), 3, "section 'Detail2' is out of place"},
        {"no detail", Wrap("<section kind=\"pageHeader\" name=\"PageHeader\"/>\n"), 1, "the layout has no detail section"},
        {"header without footer", Wrap("<section kind=\"groupHeader\" name=\"hdr\" groupBy=\"A\"/>\n" + kDetail), 1,
         "the layout has 1 group headers and 0 group footers"},
        {"summary without field", Wrap("<section kind=\"detail\" name=\"Detail\">\n<textBox name=\"t\" summary=\"sum\"/>\n</section>\n"), 3,
         "a summary needs the field it sums"},
        {"summary over no group", Wrap("<section kind=\"detail\" name=\"Detail\">\n<textBox name=\"t\" field=\"A\" summary=\"sum\" summaryGroup=\"hdrX\"/>\n</section>\n"), 3,
         "summaryGroup 'hdrX' is no group header of the layout"},
        {"group field on a detail", Wrap("<section kind=\"detail\" name=\"Detail\" groupBy=\"A\"/>\n"), 2,
         "<section> has no attribute 'groupBy'"},
        {"text in a section", Wrap("<section kind=\"detail\" name=\"Detail\">\nstray words\n</section>\n"), 2, "<section> holds text"},
        {"two data controls", Wrap("<section kind=\"detail\" name=\"Detail\">\n<dataControl name=\"a\"/>\n<dataControl name=\"b\"/>\n</section>\n"), 1,
         "the layout has several data controls"},
        {"paper and size", Wrap(kDetail, " paper=\"A4\" paperWidth=\"100\" paperHeight=\"100\""), 1,
         "a layout names its paper or gives its size, not both"},
        {"number with a unit", Wrap("<section kind=\"detail\" name=\"Detail\" height=\"300tw\"/>\n"), 2,
         "height '300tw' is not a number"},
        {"unknown paper", Wrap(kDetail, " paper=\"B5\""), 1, "paper 'B5' is none of A3, A4, A5, Letter, Legal"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseLayout(c.text, "rptCase.xml");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutFileError& e) {
            EXPECT_EQ(e.Number(), err::LayoutFileInvalid);
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.Description().find("rptCase.xml, line " + std::to_string(c.line) + ": " + c.problem), std::string::npos)
                << e.Description();
        }
    }
}

}  // namespace
}  // namespace orlan::report
