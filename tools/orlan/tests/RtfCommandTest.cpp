#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

std::string WriteFile(const testkit::TemporaryFolder& folder, const std::string& name, const std::string& text) {
    const std::string file = (folder.Path() / name).string();
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(RtfCommand, PrintsEachParagraphWithItsRunsMarked) {
    const testkit::TemporaryFolder folder("orlan-rtf");
    const std::string file = WriteFile(folder, "note.rtf",
                                       R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
                                       R"(\f0\fs20 Dear {\b client}\tab caf\'e9\par {\cf1\i\ul late}\par})");
    const Finished finished = RunOrlan({"rtf", file});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_EQ(finished.output, file + ": rich text, 2 paragraphs, 4 runs\n"
                                      "  1  [Arial 10pt]Dear [Arial 10pt bold]client[Arial 10pt]\\tcafé\n"
                                      "  2  [Arial 10pt italic underline #ff0000]late\n");
}

TEST(RtfCommand, PrintsAPropertyBagsEntriesAndTheRunsOfItsRichText) {
    const testkit::TemporaryFolder folder("orlan-rtf");
    const std::string file = WriteFile(folder, "note.bag",
                                       "# Property bag\n"
                                       "Font=Font:9.75;Italic;Verdana\n"
                                       "Text=String:Due\\r\\nFriday\n"
                                       "TextRTF=String:{\\\\rtf1 {\\\\b Due}\\\\par Friday}\n"
                                       "ScrollBars=Integer:5\n");
    const Finished finished = RunOrlan({"rtf", file});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_EQ(finished.output, file + ": property bag, 4 entries\n"
                                      "Font = Font:9.75;Italic;Verdana\n"
                                      "Text = String:Due\\r\\nFriday\n"
                                      "TextRTF = rich text, 2 paragraphs, 2 runs\n"
                                      "    1  [Times New Roman 12pt bold]Due\n"
                                      "    2  [Times New Roman 12pt]Friday\n"
                                      "ScrollBars = Integer:5\n");
}

// Refused whole: one line naming the file and the fault, nothing of the file
// printed before it, whether the fault is in the file's own rich text or in
// an entry after others that read.
TEST(RtfCommand, AFileItCannotReadIsRefusedWholeWithTheFileNamed) {
    const testkit::TemporaryFolder folder("orlan-rtf");
    const std::pair<std::string, std::string> cases[] = {
        {WriteFile(folder, "brace.rtf", R"({\rtf1 {\b open})"), ": The rich text cannot be read: the document ends inside"},
        {WriteFile(folder, "size.rtf", R"({\rtf1 \fs99999999999999999999 x})"), ": The rich text cannot be read: the parameter"},
        {WriteFile(folder, "notes.txt", "just some words\n"), " is neither rich text nor a property bag"},
        {WriteFile(folder, "bad.bag", "Text=String:fine\nTextRTF=String:{\\\\rtf1 x}}\n"),
         ", entry \"TextRTF\": The rich text cannot be read"},
    };
    for (const auto& [file, message] : cases) {
        const Finished finished = RunOrlan({"rtf", file});
        EXPECT_EQ(finished.exitCode, 1) << file;
        EXPECT_TRUE(finished.output.starts_with("orlan: " + file + message)) << finished.output;
        EXPECT_EQ(finished.output.find('\n'), finished.output.size() - 1) << finished.output;
    }
}

}  // namespace
}  // namespace orlan::host
