#include <gtest/gtest.h>

#include <fstream>

#include "WorkbookReader.h"
#include "orlan/excel/WorkbookWriter.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::excel {
namespace {

TEST(WorkbookWriter, WritesTextsNumbersStylesAndPageBreaksThatReadBack) {
    testkit::TemporaryFolder folder("workbook");
    const auto file = folder.Path() / "out.xlsx";
    {
        WorkbookWriter book(file);
        Worksheet& sheet = book.AddWorksheet("Report");
        CellStyle bold;
        bold.bold = true;
        bold.fontName = "Arial";
        sheet.WriteText(0, 0, "Invoice", bold);
        sheet.WriteText(0, 2, "Zürich & <Co>");
        sheet.WriteNumber(1, 1, 12.5);
        sheet.WriteText(30, 27, "far");
        sheet.SetColumnWidth(0, 20);
        sheet.AddPageBreakBefore(30);
        sheet.AddPageBreakBefore(30);
        book.Close();
    }
    const testing::ReadWorkbook read = testing::ReadXlsx(file);
    EXPECT_EQ(read.sheetNames, std::vector<std::string>{"Report"});
    EXPECT_EQ(read.cells.at("A1"), "Invoice");
    EXPECT_TRUE(read.boldCells.at("A1"));
    EXPECT_EQ(read.cells.at("C1"), "Zürich & <Co>");
    EXPECT_FALSE(read.boldCells.at("C1"));
    EXPECT_EQ(read.cells.at("B2"), "12.5");
    EXPECT_EQ(read.cells.at("AB31"), "far");
    EXPECT_EQ(read.pageBreaks, std::vector<int>{30}) << "once, before row 31";
}

TEST(WorkbookWriter, AWorkbookThatCannotBeWrittenRaisesNamingItsFile) {
    testkit::TemporaryFolder folder("workbook");
    const auto file = folder.Path() / "no such folder" / "out.xlsx";
    WorkbookWriter book(file);
    book.AddWorksheet("Report").WriteText(0, 0, "x");
    try {
        book.Close();
        FAIL() << "written";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_NE(e.Description().find(file.string()), std::string::npos) << e.Description();
    }
    EXPECT_RAISES(book.AddWorksheet("Again"), 75) << "closed";
}

TEST(WorkbookWriter, ABadSheetNameIsRefused) {
    testkit::TemporaryFolder folder("workbook");
    WorkbookWriter book(folder.Path() / "out.xlsx");
    EXPECT_RAISES(book.AddWorksheet("a/b"), 75);
    EXPECT_RAISES(book.AddWorksheet(std::string(40, 'x')), 75);
}

TEST(WorkbookWriter, AWorkbookLeftUnclosedLeavesNoFile) {
    testkit::TemporaryFolder folder("workbook");
    const auto file = folder.Path() / "out.xlsx";
    {
        WorkbookWriter book(file);
        book.AddWorksheet("Report").WriteText(0, 0, "x");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace orlan::excel
