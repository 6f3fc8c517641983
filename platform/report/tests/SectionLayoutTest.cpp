/*
 * Runs small layouts and checks, in twips, where their texts and lines land: growing text, hidden
 * sections, page breaks and drawing at the page's end. Expected positions are written as sums that
 * start at 500, where a page's first section begins, and add section heights and the control's own
 * offset. The last two tests print nothing and look at a report as constructed, for its paper size
 * and for what its controls give.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/testkit/TemporaryRegistry.h"

namespace orlan::report::testing {
namespace {

using ::testing::ElementsAre;

class SectionLayouts : public ReportTest {
protected:
    testkit::ScriptedHost host;
};

const std::string kLongText =
    "A description long enough to need several lines in a text box two thousand twips wide, so that it grows.";

TEST_F(SectionLayouts, AGrowingTextWrapsAndPushesTheControlsBelowItDown) {
    // The long text is in the middle row: the row above shows the designed positions, and the row
    // below shows that the growth moves what follows.
    AddItems({{"A", "", 1, 0, "short"}, {"A", "", 2, 0, kLongText}, {"A", "", 3, 0, "short"}});
    ActiveReport report("rptGrow");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const Page& page = report.Pages()->Item(0);

    // The three lists are filled in the order of the page's items, so index 1 means the second row
    // in each.
    std::vector<const TextItem*> descriptions, below, beside;
    for (const DisplayItem& item : page.items) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text) continue;
        if (text->control == "txtDescription") descriptions.push_back(text);
        if (text->control == "lblBelow") below.push_back(text);
        if (text->control == "lblBeside") beside.push_back(text);
    }
    ASSERT_EQ(descriptions.size(), 3u);
    const TextItem& grown = *descriptions[1];
    ASSERT_GE(grown.lines.size(), 3u) << "wrapped to the box's width";
    std::string joined;
    for (const TextLine& line : grown.lines) {
        // The small allowance is for rounding in the measured width.
        EXPECT_LE(line.width, 2000 + 1e-6);
        // Lines break at spaces, so joining them with one space must give back the whole text; a
        // lost or repeated word would show.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, kLongText) << "every line shows";
    // The growth depends on how the font measures, so it is taken from the printed box, less its
    // designed height of 250. A box 1000 high would give 750 and put the second lblBelow at 500 +
    // 700 + 400 + 750 = 2350.
    const Twips growth = grown.box.height - 250;
    EXPECT_GT(growth, 0);

    // Row 1 is as designed; row 2 starts 700 lower and is taller by the growth.
    EXPECT_EQ(descriptions[0]->box.top, 500 + 50);
    EXPECT_EQ(descriptions[1]->box.top, 500 + 700 + 50);
    EXPECT_EQ(below[1]->box.top, 500 + 700 + 400 + growth) << "pushed down";
    EXPECT_EQ(beside[1]->box.top, 500 + 700 + 400) << "beside it: stays";
    EXPECT_EQ(descriptions[2]->box.top, 500 + 700 + 700 + growth + 50) << "the section grew with it";

    const auto lines = LinesOf(page);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].y1, 500 + 700) << "a rule beside the growing text is not pushed";
}

TEST_F(SectionLayouts, ASectionHiddenInItsFormatEventTakesNoSpaceAndControlsKeepWhatHandlersSet) {
    AddItems({{"A", "", 1, 0}, {"A", "", 2, 0}, {"A", "", 3, 0}});
    TracedReport report("rptBreaks");
    ReadItems(report);
    Section& detail = report.Sections("Detail");
    // This takes the place of the tracing Format handler only. BeforePrint is still traced, and
    // the last check of the test relies on that.
    detail.Format = [&] {
        const std::string item = report.Controls("txtItemNumber").Text();
        // Set for every row, true or false, so that item 3 shows again whatever item 2 left
        // behind.
        detail.SetVisible(item != "2");
        if (item == "1") report.Controls("lblMark").SetCaption("marked");
    };
    ASSERT_TRUE(report.Run());
    const Page& page = report.Pages()->Item(0);
    EXPECT_THAT(TextsOf(page, "txtItemNumber"), ElementsAre("1", "3"));
    EXPECT_THAT(TextsOf(page, "lblMark"), ElementsAre("marked", "marked")) << "set on the first row, kept";
    std::vector<Twips> tops;
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->control == "txtItemNumber") tops.push_back(text->box.top);
    // Item 3 moves up into the place of item 2: the tops are 900 and 1200, one section height of
    // 300 apart.
    EXPECT_THAT(tops, ElementsAre(500 + 400, 500 + 400 + 300));
    for (const std::string& event : report.trace) EXPECT_NE(event, "BeforePrint Detail 2") << "a hidden section does not print";
}

TEST_F(SectionLayouts, NewPageBeforeAGroupAndAnEnabledPageBreakControlBreakThePage) {
    AddItems({{"A", "", 1, 0}, {"B", "", 2, 0}});
    ActiveReport report("rptBreaks");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const PageCollection& pages = *report.Pages();
    // Each of the two invoices starts a page, and the page break control splits each once more: 2
    // x 2 = 4. With the control disabled, the two invoice pages remain.
    ASSERT_EQ(pages.Count(), 4u);
    EXPECT_THAT(PageTexts(pages.Item(0)), ElementsAre("A", "1", "before the break"));
    EXPECT_THAT(PageTexts(pages.Item(1)), ElementsAre("after the break"));
    EXPECT_EQ(FindText(pages.Item(1), "lblAfterBreak")->box.top, 500 + 100) << "what came below the break, at the top";
    EXPECT_THAT(PageTexts(pages.Item(2)), ElementsAre("B", "2", "before the break"));

    // The setting is made between two runs of the same report and holds for the second.
    report.Controls("PageBreakFooter").SetEnabled(false);
    ASSERT_TRUE(report.Run());
    EXPECT_EQ(report.Pages()->Count(), 2u) << "a disabled page break breaks nothing";
}

class FramedReport : public ActiveReport {
public:
    FramedReport() : ActiveReport("rptGroups") {}

protected:
    void PageEnd() override {
        // The canvas is fetched inside the event because Canvas raises error 91 at other times, as
        // the test below checks.
        PageCanvas& canvas = Canvas();
        canvas.SetPenWidth(10);
        const report::PageSettings& settings = PageSettings();
        for (Twips inches : {0.16, 3.2}) {
            // An inch is 1440 twips: 0.16 x 1440 = 230.4, rounded to 230, and 3.2 x 1440 = 4608.
            // The canvas counts from the paper's corner, so the margin has to be added.
            const Twips x = std::nearbyint(inches * 1440) + settings.leftMargin;
            canvas.DrawLine(x, 500 + settings.topMargin, x, 2000 + settings.topMargin);
        }
        canvas.DrawRect(settings.leftMargin, settings.topMargin, settings.paperWidth - settings.rightMargin,
                        settings.paperHeight - settings.bottomMargin);
    }
};

TEST_F(SectionLayouts, PageEndDrawsOnTheFinishedPageInTwipsFromThePapersCorner) {
    AddItems({{"A", "P1", 1, 10}});
    FramedReport report;
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const auto lines = LinesOf(report.Pages()->Item(0));
    // Two drawn lines and the four sides of the rectangle, in drawing order. The side at index 2
    // runs from the left margin, 500, to 6000 - 500 = 5500.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].x1, 230 + 500);
    EXPECT_EQ(lines[0].y1, 1000);
    EXPECT_EQ(lines[0].y2, 2500);
    EXPECT_EQ(lines[0].width, 10);
    EXPECT_EQ(lines[1].x1, 4608 + 500);
    EXPECT_EQ(lines[2].x1, 500);
    EXPECT_EQ(lines[2].x2, 5500);
    EXPECT_EQ(lines[4].y1, 4500);
    EXPECT_RAISES(report.Canvas(), 91) << "only at the page's end";
}

TEST_F(SectionLayouts, ALayoutThatNamesNoPaperGetsTheInstallationsPaper) {
    // The registry has to be in place before the first report, since the paper is settled during
    // construction. That is also why a new report is built after each change of the setting.
    testkit::TemporaryRegistry registry;
    ActiveReport landscape("rptEmbeddedSample");
    EXPECT_EQ(landscape.PageSettings().orientation, Orientation::Landscape);
    EXPECT_EQ(landscape.PageSettings().paperWidth, 16838) << "A4, turned";
    EXPECT_EQ(landscape.PageSettings().paperHeight, 11906);
    EXPECT_EQ(landscape.PrintWidth(), 15196) << "as the layout gives it";

    registry.SetText(registry::Hive::LocalMachine, registry::kProductKey, "ReportPaper", "Letter");
    ActiveReport letter("rptEmbeddedSample");
    // Letter on its side: 11 x 1440 = 15840 wide and 8.5 x 1440 = 12240 high.
    EXPECT_EQ(letter.PageSettings().paperWidth, 15840);
    EXPECT_EQ(letter.PageSettings().paperHeight, 12240);
    EXPECT_EQ(ActiveReport("rptGroups").PageSettings().paperWidth, 6000) << "a layout's own paper wins";

    registry.SetText(registry::Hive::LocalMachine, registry::kProductKey, "ReportPaper", "B5");
    // A paper name that is not accepted makes the constructor raise an error instead of falling
    // back to A4.
    EXPECT_RAISES(ActiveReport("rptEmbeddedSample"), err::InvalidPropertyValue);
}

TEST_F(SectionLayouts, AControlGivesItsValueAndItsFormattedText) {
    ActiveReport report("rptGroups");
    Control& amount = report.Controls("txtAmount");
    // The control keeps the number and formats it for Text, so 1234.5 reads "1234.50" and later
    // "1,234.5" while Value stays 1234.5.
    amount.SetValue(1234.5);
    EXPECT_EQ(amount.Text(), "1234.50");
    amount.SetOutputFormat("#,##0.0");
    EXPECT_EQ(amount.Text(), "1,234.5") << "a new format shows the value anew";
    EXPECT_EQ(amount.Value().AsDouble(), 1234.5);
    amount.SetText("n/a");
    amount.SetOutputFormat("0.00");
    EXPECT_EQ(amount.Text(), "n/a") << "a text set directly stays";
    // A property that this kind of control lacks raises PropertyNotSupported, whereas an unknown
    // control or section name raises SubscriptOutOfRange.
    EXPECT_RAISES(report.Controls("lblTitle").Value(), err::PropertyNotSupported);
    EXPECT_RAISES(report.Controls("txtAmount").X1(), err::PropertyNotSupported);
    EXPECT_RAISES(report.Controls("txtNoSuchControl"), err::SubscriptOutOfRange);
    EXPECT_RAISES(report.Sections("NoSuchSection"), err::SubscriptOutOfRange);
}

}  // namespace
}  // namespace orlan::report::testing
