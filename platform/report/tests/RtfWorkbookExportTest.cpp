/*
 * Exports finished report pages to RTF and to a workbook, reads the files back with ParseRtf and
 * ReadXlsx, and compares what they hold with what was printed. The fixture offers a grouped report
 * over five items and a temporary folder for the output; the tests of fonts and looks run a second
 * layout of their own. RunGroups has to come before the fixture's pages are exported.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ReportTestSupport.h"
#include "RtfReader.h"
#include "TestPictures.h"
#include "ToolOutput.h"
#include "WorkbookReader.h"
#include "orlan/report/Exports.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::report::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

std::string FileText(const std::filesystem::path& file) {
    // Binary mode hands over the bytes as they were written, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RtfAndWorkbook : public ReportTest {
protected:
    void RunGroups() {
        // Invoice A comes to 100, with 30 for P1 and 70 for P2, and B to 50. The page counts,
        // running sums and row numbers expected below all depend on these rows.
        AddItems({{"A", "P1", 1, 10}, {"A", "P1", 2, 20}, {"A", "P2", 3, 30}, {"A", "P2", 4, 40}, {"B", "P1", 5, 50}});
        ReadItems(groups);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(groups.Run());
    }
    ActiveReport groups{"rptGroups"};
    testkit::TemporaryFolder folder{"report-export"};
};

TEST_F(RtfAndWorkbook, RtfHoldsEachPagesRowsWithTabsWhereTheirTextsStand) {
    RunGroups();
    const auto file = folder.Path() / "groups.rtf";
    RtfExport{file}.Export(*groups.Pages());
    const ReadRtf rtf = ParseRtf(FileText(file));
    ASSERT_EQ(rtf.pages.size(), 3u);
    for (std::size_t page = 0; page < 3; ++page) {
        std::vector<std::string> words;
        for (const std::string& paragraph : rtf.pages[page])
            for (std::string& word : Words(paragraph)) words.push_back(std::move(word));
        // Comparing words leaves out tabs and paragraph breaks, so this checks that no text is
        // lost, repeated or out of order. The exact tabs are checked for the first page below.
        EXPECT_EQ(words, WordsOfPage(groups.Pages()->Item(page))) << "page " << page + 1;
    }
    // At the margin no tab; the amounts at right-aligned stops.
    EXPECT_THAT(rtf.pages[0], ElementsAre("Items", "A\t100.00", "\tP1", "\t1\t10.00\t10.00", "\t2\t20.00\t30.00", "\tP2",
                                          "30.00\t100.00"));
    EXPECT_EQ(rtf.settings.at("paperw"), 6000);
    EXPECT_EQ(rtf.settings.at("margt"), 500);
}

TEST_F(RtfAndWorkbook, RtfKeepsFontsBoldUnicodeAndPictures) {
    ActiveReport look("rptLook");
    // The file must exist before LoadPicture, and the picture must be in the control before the
    // run that prints it.
    WriteSolidPng(folder.Path() / "blue.png", 40, 20, 0x0000FF);
    look.Controls("imgLogo").LoadPicture(folder.Path() / "blue.png");
    ASSERT_TRUE(look.Run());
    const auto file = folder.Path() / "look.rtf";
    RtfExport{file}.Export(*look.Pages());
    const ReadRtf rtf = ParseRtf(FileText(file));
    ASSERT_EQ(rtf.pages.size(), 1u);
    // ElementsAre allows no other entry: the title has to come back as one unbroken bold run, and
    // nothing else may be bold. The font checks use Contains and tolerate further fonts.
    EXPECT_THAT(rtf.boldTexts, ElementsAre("Report Title"));
    EXPECT_THAT(rtf.pages[0], Contains("Zürich ✓ Ωmega"));
    EXPECT_THAT(rtf.fonts, Contains("Arial Unicode MS"));
    EXPECT_THAT(rtf.fonts, Contains("Arial"));
    EXPECT_EQ(rtf.pictures, 1);
}

TEST_F(RtfAndWorkbook, AWorkbookHasEachPagesTextsInRowsWithAPageBreakBetweenPages) {
    RunGroups();
    const auto file = folder.Path() / "groups.xls";
    ExcelExport{file}.Export(*groups.Pages());
    const excel::testing::ReadWorkbook book = excel::testing::ReadXlsx(file);
    EXPECT_EQ(book.sheetNames, std::vector<std::string>{"Report"});
    // Columns by where texts are aligned: 500, 700 and 2500 twips left
    // edges, 2900 and 4300 right edges.
    const std::map<std::string, std::string> firstPage = {
        {"A1", "Items"},  {"A2", "A"},  {"C2", "100.00"}, {"B3", "P1"},    {"B4", "1"}, {"D4", "10.00"}, {"E4", "10.00"},
        {"B5", "2"},      {"D5", "20.00"}, {"E5", "30.00"}, {"B6", "P2"}, {"A7", "30.00"}, {"C7", "100.00"},
    };
    // Only the listed cells are compared; an extra cell would go unnoticed. The ASSERT names a
    // missing cell before at() would throw.
    for (const auto& [cell, text] : firstPage) {
        ASSERT_TRUE(book.cells.contains(cell)) << cell;
        EXPECT_EQ(book.cells.at(cell), text) << cell;
    }
    EXPECT_EQ(book.cells.at("A8"), "Items") << "the second page begins";
    // A break is numbered by the last row above it. The first page fills rows 1 to 7 and the
    // second the six rows 8 to 13, so three pages give 7 and 13.
    EXPECT_EQ(book.pageBreaks, (std::vector<int>{7, 13}));
}

TEST_F(RtfAndWorkbook, AWorkbookCellKeepsItsTextsLook) {
    ActiveReport look("rptLook");
    ASSERT_TRUE(look.Run());
    const auto file = folder.Path() / "look.xls";
    ExcelExport{file}.Export(*look.Pages());
    const excel::testing::ReadWorkbook book = excel::testing::ReadXlsx(file);
    EXPECT_EQ(book.cells.at("A1"), "Report Title");
    EXPECT_TRUE(book.boldCells.at("A1"));
    EXPECT_EQ(book.cells.at("A2"), "Zürich ✓ Ωmega");
    EXPECT_FALSE(book.boldCells.at("A2"));
}

TEST_F(RtfAndWorkbook, FailedExportsLeaveNoFile) {
    RunGroups();
    // The folder "missing" is not created, so neither export can open its file.
    const auto missing = folder.Path() / "missing" / "out";
    EXPECT_RAISES(RtfExport{missing}.Export(*groups.Pages()), err::PathFileAccessError);
    EXPECT_RAISES(ExcelExport{missing}.Export(*groups.Pages()), err::PathFileAccessError);
    EXPECT_RAISES(ExcelExport{folder.Path() / "empty.xls"}.Export(PageCollection{}), orlan::err::InvalidProcedureCall);
    // This covers all three failures: neither the missing folder nor a half-written empty.xls may
    // be there.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
}  // namespace orlan::report::testing
