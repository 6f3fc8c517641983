/*
 * Checks the writer from two sides, both with the document Sample() builds: reading the output
 * back must give an equal document, and scanning the output must find 7-bit text with control
 * words of the subset only. The first check alone would not notice a control word that the reader
 * ignores.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "orlan/rtf/RichText.h"

namespace orlan::rtf {
namespace {

CharacterFormat Format(std::string font, double size) {
    CharacterFormat format;
    format.font = std::move(font);
    format.size = size;
    return format;
}

// Every kind of format and every kind of character the writer escapes.
Document Sample() {
    Document document;
    CharacterFormat bold = Format("Arial", 10);
    bold.bold = true;
    CharacterFormat styled = Format("Courier New", 8.5);
    styled.italic = styled.underline = styled.strikeThrough = true;
    styled.colour = Colour{255, 0, 0};
    CharacterFormat blue = Format("Gill Sans Ünicode", 14);
    blue.colour = Colour{0, 0, 128};
    document.Append("Dear ", Format("Arial", 10));
    document.Append("client", bold);
    document.Append(", café {braces} back\\slash", Format("Arial", 10));
    document.AddParagraph();
    // The second call leaves an empty paragraph between the two with text, which the writer gives
    // as a bare \par.
    document.AddParagraph();
    document.Append("€ 5\tnet\nline 2 哈 😀", styled);
    document.Append(" end", blue);
    return document;
}

TEST(RtfWriter, WhatItWritesReadsBackAsTheSameDocument) {
    const Document document = Sample();
    EXPECT_EQ(ReadRtf(WriteRtf(document)), document);
    EXPECT_EQ(ReadRtf(WriteRtf(Document())), Document());
    Document emptyParagraph;
    emptyParagraph.AddParagraph();
    EXPECT_EQ(ReadRtf(WriteRtf(emptyParagraph)), emptyParagraph);
}

TEST(RtfWriter, WritesSevenBitTextWithNoControlWordOutsideTheSubset) {
    const std::string rtf = WriteRtf(Sample());
    // As a signed char, a byte from 0x80 up would be negative and slip under the limit.
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << rtf;
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl", 0), 0u) << rtf;

    const std::set<std::string> subset = {"rtf", "ansi", "ansicpg", "deff", "fonttbl", "fnil", "colortbl", "red", "green",
                                          "blue", "f", "fs", "b", "i", "ul", "strike", "cf", "plain", "pard", "par",
                                          "line", "tab", "u", "uc"};
    std::size_t i = 0;
    while ((i = rtf.find('\\', i)) != std::string::npos) {
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        if (end > i + 1) {
            EXPECT_TRUE(subset.count(rtf.substr(i + 1, end - i - 1))) << rtf.substr(i, end - i);
            i = end;
        } else {
            EXPECT_NE(std::string("\\{}'").find(rtf.at(i + 1)), std::string::npos) << rtf.substr(i, 2);
            // Steps over both characters: in back\\slash the second backslash would otherwise seem
            // to start a word \slash.
            i += 2;
        }
    }
}

}  // namespace
}  // namespace orlan::rtf
