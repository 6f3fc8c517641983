#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ReportTestSupport.h"
#include "TestPictures.h"
#include "ToolOutput.h"
#include "orlan/report/Exports.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::report::testing {
namespace {

using ::testing::HasSubstr;

// The rptLook page with a blue picture and the box ticked.
class LookReport : public ActiveReport {
public:
    explicit LookReport(const std::filesystem::path& folder) : ActiveReport("rptLook") {
        const auto picture = folder / "blue.png";
        WriteSolidPng(picture, 40, 20, 0x0000FF);
        Controls("imgLogo").LoadPicture(picture);
        Controls("chkDone").SetValue(true);
    }
};

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// pdfinfo's lines as key and value.
std::map<std::string, std::string> PdfInfo(const std::filesystem::path& file) {
    std::map<std::string, std::string> info;
    std::istringstream lines(CommandOutput("pdfinfo " + Quoted(file)));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return info;
}

class PdfAndPng : public ReportTest {
protected:
    testkit::TemporaryFolder folder{"report-export"};
};

TEST_F(PdfAndPng, APdfHoldsEveryPageAtItsPaperSizeWithItsTextsInOrder) {
    AddItems({{"A", "P1", 1, 10}, {"A", "P1", 2, 20}, {"A", "P2", 3, 30}, {"A", "P2", 4, 40}, {"B", "P1", 5, 50}});
    ActiveReport report("rptGroups");
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const auto file = folder.Path() / "groups.pdf";
    PdfExport{file}.Export(*report.Pages());

    const auto info = PdfInfo(file);
    EXPECT_EQ(info.at("Pages"), "3");
    EXPECT_EQ(info.at("Page size"), "300 x 250 pts");
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const std::string number = std::to_string(page + 1);
        const std::string text = CommandOutput("pdftotext -f " + number + " -l " + number + " " + Quoted(file) + " -");
        EXPECT_EQ(Words(text), WordsOfPage(report.Pages()->Item(page)));
    }
    EXPECT_THAT(Words(CommandOutput("pdftotext -f 2 -l 2 " + Quoted(file) + " -")).front(), "Items");
}

// Counts the pages it was handed, drawing each into the PDF, and what the
// report had laid out each time.
class CountingWriter : public PdfWriter {
public:
    CountingWriter(const std::filesystem::path& file, const ActiveReport& report) : PdfWriter(file), report_(report) {}
    void Take(const Page& page) override {
        pageNumbers.push_back(report_.PageNumber());
        PdfWriter::Take(page);
    }
    std::vector<int> pageNumbers;

private:
    const ActiveReport& report_;
};

TEST_F(PdfAndPng, ARunWrittenPageByPageIsTheSameDocumentAndKeepsNoPage) {
    AddItems({{"A", "P1", 1, 10}, {"A", "P1", 2, 20}, {"A", "P2", 3, 30}, {"A", "P2", 4, 40}, {"B", "P1", 5, 50}});
    ActiveReport kept("rptGroups");
    ReadItems(kept);
    ASSERT_TRUE(kept.Run());
    ActiveReport handedOn("rptGroups");
    ReadItems(handedOn);
    const auto file = folder.Path() / "groups.pdf";
    CountingWriter writer(file, handedOn);
    ASSERT_TRUE(handedOn.Run(writer));
    // Each page went into the file as soon as it was finished, before the next began.
    EXPECT_EQ(writer.pageNumbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(handedOn.Pages()->Count(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the file stands only once finished";
    writer.Finish();

    const auto info = PdfInfo(file);
    EXPECT_EQ(info.at("Pages"), "3");
    EXPECT_EQ(info.at("Page size"), "300 x 250 pts");
    for (std::size_t page = 0; page < 3; ++page) {
        const std::string number = std::to_string(page + 1);
        EXPECT_EQ(Words(CommandOutput("pdftotext -f " + number + " -l " + number + " " + Quoted(file) + " -")),
                  WordsOfPage(kept.Pages()->Item(page)))
            << "page " << number;
    }
}

TEST_F(PdfAndPng, APdfWrittenPageByPageThatIsNotFinishedOrCannotBeMadeLeavesNoFile) {
    const auto abandoned = folder.Path() / "abandoned.pdf";
    const auto missing = folder.Path() / "no such folder" / "out.pdf";
    {
        LookReport report(folder.Path());
        PdfWriter writer(abandoned);
        ASSERT_TRUE(report.Run(writer));
    }
    LookReport report(folder.Path());
    PdfWriter unmade(missing);
    ASSERT_TRUE(report.Run(unmade)) << "the file's failure does not end the run";
    EXPECT_RAISES(unmade.Finish(), err::PathFileAccessError);
    EXPECT_RAISES(PdfWriter(abandoned).Finish(), orlan::err::InvalidProcedureCall);
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
}

TEST_F(PdfAndPng, FontsAreTheLayoutsNamesResolvedAndEmbedded) {
    LookReport report(folder.Path());
    ASSERT_TRUE(report.Run());
    const auto file = folder.Path() / "look.pdf";
    PdfExport{file}.Export(*report.Pages());

    const std::string fonts = CommandOutput("pdffonts " + Quoted(file));
    EXPECT_THAT(fonts, HasSubstr("LiberationSans-Bold")) << "Arial, bold";
    EXPECT_THAT(fonts, HasSubstr("LiberationSans-Italic"));
    EXPECT_THAT(fonts, HasSubstr("DejaVuSans")) << "the Unicode font";
    std::istringstream rows(fonts);
    std::string row;
    int fontRows = 0;
    while (std::getline(rows, row)) {
        const std::vector<std::string> words = Words(row);
        if (words.size() < 6 || row.starts_with("name") || row.starts_with("---")) continue;
        ++fontRows;
        EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << row;
    }
    EXPECT_GE(fontRows, 3);
    EXPECT_THAT(CommandOutput("pdftotext " + Quoted(file) + " -"), HasSubstr("Zürich ✓ Ωmega"));
}

TEST_F(PdfAndPng, PageImagesAreTenTwipsAPixelWithTheirLinesBoxesAndPictures) {
    LookReport report(folder.Path());
    ASSERT_TRUE(report.Run());
    const std::vector<std::filesystem::path> files = PngExport{folder.Path() / "images", "look"}.Export(*report.Pages());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "look-001.png");
    const auto& image = files[0];
    EXPECT_EQ(PngSize(image), std::make_pair(400, 300));

    auto dark = [](std::uint32_t pixel) {
        return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
    };
    // The rule: 3 pixels thick at 1100 twips down, from 200 to 3800 twips across.
    for (int x : {25, 200, 375}) EXPECT_TRUE(dark(PixelOf(image, x, 110))) << x;
    EXPECT_EQ(PixelOf(image, 200, 105), 0xFFFFFFu) << "above the rule";
    EXPECT_EQ(PixelOf(image, 70, 145), 0xFF0000u) << "the filled box";
    EXPECT_EQ(PixelOf(image, 200, 135), 0x0000FFu) << "the picture, stretched to its box";
    EXPECT_EQ(PixelOf(image, 390, 290), 0xFFFFFFu) << "the margin";
}

TEST_F(PdfAndPng, AnExportThatCannotBeWrittenRaisesAndLeavesNoFile) {
    LookReport report(folder.Path());
    ASSERT_TRUE(report.Run());
    const auto missing = folder.Path() / "no such folder" / "out.pdf";
    EXPECT_RAISES(PdfExport{missing}.Export(*report.Pages()), err::PathFileAccessError);
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));

    const auto existing = folder.Path() / "kept.pdf";
    PdfExport{existing}.Export(*report.Pages());
    EXPECT_RAISES(PdfExport{existing}.Export(PageCollection{}), orlan::err::InvalidProcedureCall);
    EXPECT_EQ(PdfInfo(existing).at("Pages"), "1") << "left as it was";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace orlan::report::testing
