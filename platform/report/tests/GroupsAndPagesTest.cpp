#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "orlan/testkit/ScriptedHost.h"

namespace orlan::report::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Invoice A has parts P1 and P2 of two items each, invoice B one item: on
// the rptGroups page that is three pages, the third item moving whole to
// the second page under a repeated invoice header.
const std::vector<ItemRow> kItems = {
    {"A", "P1", 1, 10}, {"A", "P1", 2, 20}, {"A", "P2", 3, 30}, {"A", "P2", 4, 40}, {"B", "P1", 5, 50},
};

std::vector<std::string> Printed(const std::string& section, int item) {
    const std::string suffix = section + " " + std::to_string(item);
    return {"Format " + suffix, "BeforePrint " + suffix, "AfterPrint " + suffix};
}

std::vector<std::string> PageEnds(int item, int page) {
    const std::string row = " " + std::to_string(item);
    return {"BeforePrint PageHeader" + row, "AfterPrint PageHeader" + row, "Format PageFooter" + row,
            "BeforePrint PageFooter" + row, "AfterPrint PageFooter" + row, "PageEnd " + std::to_string(page)};
}

class GroupsAndPages : public ReportTest {
protected:
    void SetUp() override { AddItems(kItems); }
};

TEST_F(GroupsAndPages, NestedGroupsOverThreePagesRaiseTheirEventsInPageOrder) {
    TracedReport report("rptGroups");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    ASSERT_EQ(report.Pages()->Count(), 3u);

    std::vector<std::string> expected = {"ReportStart", "Activate", "PageStart 1", "Format PageHeader 1"};
    auto add = [&](const std::vector<std::string>& events) { expected.insert(expected.end(), events.begin(), events.end()); };
    add(Printed("hdrInvoice", 1));
    add(Printed("hdrPart", 1));
    add(Printed("Detail", 1));
    add(Printed("Detail", 2));
    add(Printed("ftrPart", 2));
    add(Printed("hdrPart", 3));
    // Item 3 is formatted once, does not fit, and prints on page 2 under the repeated header.
    add({"Format Detail 3"});
    add(PageEnds(3, 1));
    add({"PageStart 2", "Format PageHeader 3"});
    add(Printed("hdrInvoice", 3));
    add({"BeforePrint Detail 3", "AfterPrint Detail 3"});
    add(Printed("Detail", 4));
    add(Printed("ftrPart", 4));
    add(Printed("ftrInvoice", 4));
    // Invoice B's header does not fit; the page it leaves ends with invoice A's row.
    add({"Format hdrInvoice 5"});
    add(PageEnds(4, 2));
    add({"PageStart 3", "Format PageHeader 5", "BeforePrint hdrInvoice 5", "AfterPrint hdrInvoice 5"});
    add(Printed("hdrPart", 5));
    add(Printed("Detail", 5));
    add(Printed("ftrPart", 5));
    add(Printed("ftrInvoice", 5));
    add(PageEnds(5, 3));
    add({"Deactivate", "ReportEnd"});
    EXPECT_THAT(report.trace, ElementsAreArray(expected));
}

TEST_F(GroupsAndPages, ASectionThatDoesNotFitMovesWholeBelowTheRepeatedHeader) {
    TracedReport report("rptGroups");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const Page& second = report.Pages()->Item(1);
    EXPECT_THAT(PageTexts(second), ElementsAre("Items", "A", "100.00", "3", "30.00", "60.00", "4", "40.00", "100.00",
                                               "100.00", "100.00", "100.00"));
    // Top margin, page header and the repeated invoice header above it.
    const TextItem* item = FindText(second, "txtItemNumber");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->box.top, 500 + 300 + 500);
    EXPECT_EQ(item->box.left, 500 + 200);
    // The part header is not repeated.
    EXPECT_TRUE(TextsOf(second, "txtPart").empty());
    // Nothing runs into the page footer's room.
    for (const auto& page : *report.Pages()) {
        for (const DisplayItem& shown : page->items) {
            const auto* text = std::get_if<TextItem>(&shown);
            if (text && text->control != "txtPageRunning" && text->control != "txtPageInvoiceTotal") {
                EXPECT_LE(text->box.top, 5000 - 500 - 300) << text->control;
            }
        }
    }
}

TEST_F(GroupsAndPages, GroupSumsHoldTheWholeGroupAndRunningSumsWhatPrintedSoFar) {
    TracedReport report("rptGroups");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const PageCollection& pages = *report.Pages();
    // The invoice total is known from the invoice's first section on.
    EXPECT_THAT(TextsOf(pages.Item(0), "txtInvoiceTotal"), ElementsAre("100.00"));
    EXPECT_THAT(TextsOf(pages.Item(0), "txtRunningAmount"), ElementsAre("10.00", "30.00"));
    EXPECT_THAT(TextsOf(pages.Item(2), "txtRunningAmount"), ElementsAre("50.00")) << "starts again with each invoice";
    EXPECT_THAT(TextsOf(pages.Item(1), "txtFooterTotal"), ElementsAre("100.00"));
    // The page footer of a continuation page: the items printed so far,
    // and the whole invoice.
    struct {
        std::size_t page;
        const char* running;
        const char* total;
    } footers[] = {{0, "30.00", "100.00"}, {1, "100.00", "100.00"}, {2, "50.00", "50.00"}};
    for (const auto& footer : footers) {
        SCOPED_TRACE(footer.page);
        EXPECT_THAT(TextsOf(pages.Item(footer.page), "txtPageRunning"), ElementsAre(footer.running));
        EXPECT_THAT(TextsOf(pages.Item(footer.page), "txtPageInvoiceTotal"), ElementsAre(footer.total));
    }
}

TEST_F(GroupsAndPages, AGroupWithoutAFieldBreaksWithItsEnclosingGroup) {
    TracedReport report("rptFieldless");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    std::vector<std::string> sections;
    for (const std::string& event : report.trace)
        if (event.starts_with("Format ")) sections.push_back(event.substr(7));
    EXPECT_THAT(sections, ElementsAre("hdrRun 1", "hdrInvoice 1", "hiddenGroup3 1", "Detail 1", "Detail 2", "Detail 3",
                                      "Detail 4", "ftrTotals 4", "ftrInvoice 4", "hdrInvoice 5", "hiddenGroup3 5",
                                      "Detail 5", "ftrTotals 5", "ftrInvoice 5", "ftrRun 5"));
    for (const std::string& event : report.trace) EXPECT_FALSE(event.starts_with("BeforePrint hiddenGroup3")) << "hidden";
    const Page& page = report.Pages()->Item(0);
    EXPECT_THAT(TextsOf(page, "txtInvoiceItems"), ElementsAre("100", "50"));
    EXPECT_THAT(TextsOf(page, "txtRunTotal"), ElementsAre("150")) << "a sum over no group: the whole run";
}

TEST_F(GroupsAndPages, PagesHaveThePaperOfTheLayout) {
    TracedReport report("rptGroups");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    for (const auto& page : *report.Pages()) {
        EXPECT_EQ(page->width, 6000);
        EXPECT_EQ(page->height, 5000);
    }
    EXPECT_EQ(report.PageSettings().topMargin, 500);
    EXPECT_EQ(report.PrintWidth(), 5000) << "the paper inside the margins";
}

}  // namespace
}  // namespace orlan::report::testing
