/*
 * Feeds rich text to ReadRtf and checks what comes out: runs for accepted input, an error for
 * malformed input. Accepted cases pass through Describe, which flattens a document into one
 * string, so that a table row can hold the expected result as a literal. Refused cases compare
 * number, source and part of the description. The last two tests damage a sample at random,
 * rereading what the writer makes of any text still accepted, and probe the check that tells rich
 * text from plain.
 */
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "orlan/rtf/RichText.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::rtf {
namespace {

// Each run as [font size styles colour]text, paragraphs joined by " | ".
std::string Describe(const Document& document) {
    std::string out;
    for (const Paragraph& paragraph : document.Paragraphs()) {
        // Compares addresses, not contents, because two paragraphs can be equal. The separator
        // goes before every paragraph but the first, so an empty one in the middle shows as two
        // separators in a row.
        if (&paragraph != &document.Paragraphs().front()) out += " | ";
        for (const Run& run : paragraph.runs) {
            const CharacterFormat& f = run.format;
            out += fmt::format("[{} {}{}{}{}{}{}]", f.font, f.size, f.bold ? " b" : "", f.italic ? " i" : "",
                               f.underline ? " u" : "", f.strikeThrough ? " s" : "",
                               f.colour ? fmt::format(" #{:02x}{:02x}{:02x}", f.colour->red, f.colour->green, f.colour->blue) : "");
            out += run.text;
        }
    }
    return out;
}

struct ReadCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold just
    // letters, digits or underscores.
    const char* name;
    const char* rtf;
    const char* runs;
};

class RtfReaderTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RtfReaderTable, ReadsTheRunsOfTheSubsetAndReadsPastTheRest) {
    EXPECT_EQ(Describe(ReadRtf(GetParam().rtf)), GetParam().runs) << GetParam().rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderTable,
    ::testing::Values(
        ReadCase{"HexEscapeAndUnicodeWithFallback",
                 R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 caf\'e9 \u8364?5\'80})",
                 "[Arial 10]café €5€"},
        ReadCase{"UcSetsHowManyFallbackCharactersAreSkipped", R"({\rtf1 \uc2\u21704\'b9\'fe!{\uc0\u21704}x\u21704 y})",
                 "[Times New Roman 12]哈!哈x哈"},
        ReadCase{"SurrogatePairsAndNegativeUnicode", R"({\rtf1 \u-10179?\u-8704?!})", "[Times New Roman 12]😀!"},
        ReadCase{"UnicodeBeyondSixteenBitsIsNoCharacter", R"({\rtf1 a\u99999?b\u-40000?c})", "[Times New Roman 12]a\ufffdb\ufffdc"},
        ReadCase{"RawCodePageBytesAndEscapedSymbols", "{\\rtf1 caf\xe9 a\\{b\\}c\\\\d\\~e}",
                 "[Times New Roman 12]café a{b}c\\d\u00a0e"},
        ReadCase{"NestedGroupsRestoreTheFormatOnClosing",
                 R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}\f0 a{\b b{\i c}d}e{\f1\fs30\ul f\ulnone g}h})",
                 "[Arial 12]a[Arial 12 b]b[Arial 12 b i]c[Arial 12 b]d[Arial 12]e[Courier New 15 u]f[Courier New 15]g[Arial 12]h"},
        ReadCase{"FormattingSwitchesAndPlain",
                 R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}\b\i\strike\cf1 x\b0\i0\strike0\cf2 y\cf0 z\b\plain w})",
                 "[Times New Roman 12 b i s #ff0000]x[Times New Roman 12 #000080]y[Times New Roman 12]zw"},
        ReadCase{"SkippedDestinations",
                 R"({\rtf1{\fonttbl{\f0 Arial;{\*\panose 020b0604}}}{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}})"
                 R"({\*\generator Pad;}\f0 a{\pict\pngblip 89504e47}b{\object{\*\objdata 0102}{\result c}}d{\header H}e)"
                 R"({\*\unknowndestination hidden}f})",
                 "[Arial 12]abdef"},
        ReadCase{"FieldKeepsItsResultText",
                 R"({\rtf1 see {\field{\*\fldinst HYPERLINK "http://example"}{\fldrslt {\ul link}}} now})",
                 "[Times New Roman 12]see [Times New Roman 12 u]link[Times New Roman 12] now"},
        ReadCase{"UnknownControlWordsAreIgnored", R"({\rtf1 a\foo12 b\unknownword c\qc\li720\sa200 d})",
                 "[Times New Roman 12]abcd"},
        ReadCase{"AMinusSignWithoutDigitsIsText", R"({\rtf1 a\tab-b\fs-c})", "[Times New Roman 12]a\t-b-c"},
        ReadCase{"ParagraphsLinesAndTabs", R"({\rtf1\pard one\par two\line three\tab four\par\pard\par five})",
                 "[Times New Roman 12]one | [Times New Roman 12]two\nthree\tfour |  | [Times New Roman 12]five"},
        ReadCase{"BinaryDataIsNotReadAsRtf", R"({\rtf1 a{\pict\bin4 }}}}}b})", "[Times New Roman 12]ab"},
        ReadCase{"TableCellsAsTabsAndRowsAsParagraphs", R"({\rtf1\trowd\cellx1000\cellx2000 a\cell b\cell\row c})",
                 "[Times New Roman 12]a\tb\t | [Times New Roman 12]c"},
        ReadCase{"WordPadDocument",
                 "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
                 "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
                 "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang9 Dear \\b client\\b0 ,\\par\r\n"
                 "It\\rquote s done.\\par\r\n}\r\n\0",
                 "[Calibri 11]Dear [Calibri 11 b]client[Calibri 11], | [Calibri 11]It’s done."},
        ReadCase{"FontNamesTakeEscapes", R"({\rtf1{\fonttbl{\f0\fnil \u23435?\u20307?;}{\f1 Caf\'e9 Sans;}}\f0 a\f1 b})",
                 "[宋体 12]a[Café Sans 12]b"},
        ReadCase{"ParametersAreSigned32BitWhateverTheirLeadingZeros",
                 R"({\rtf1\fs000000000000000000024 a\fs2147483647 b\li-2147483648 c\u-2147483648?d})",
                 "[Times New Roman 12]a[Times New Roman 1073741823.5]bc\ufffdd"},
        ReadCase{"AControlWordOfThirtyTwoLettersIsReadPast", R"({\rtf1 a\abcdefghijklmnopqrstuvwxyzabcdef7 b})",
                 "[Times New Roman 12]ab"},
        ReadCase{"EmptyDocument", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}})", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    // Owns its text, unlike ReadCase, because the nesting case is put together at run time from
    // 5000 braces.
    std::string rtf;
    const char* problem;
};

class RtfRefusedTable : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RtfRefusedTable, RefusesMalformedTextWithAClearError) {
    try {
        ReadRtf(GetParam().rtf);
        // Reached when nothing was raised; an exception of another type is not caught here and
        // fails the test through the framework.
        FAIL() << "read " << GetParam().rtf;
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), kInvalidRichText);
        EXPECT_EQ(e.Source(), kRichTextErrorSource);
        EXPECT_NE(e.Description().find(GetParam().problem), std::string::npos) << e.Description();
    }
}

// 4294967316 is 2^32 + 20, which cut to 32 bits would pass for a plain \fs20, so the range check
// must see the full value. -2147483649 is one below the lowest parameter. The long word has 33
// letters, and the message quotes the first 32. The 5000 open groups must be refused for their
// depth, not for being left open at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfRefusedTable,
    ::testing::Values(RefusedCase{"NotRichText", "hello", "does not begin with {\\rtf"},
                      RefusedCase{"MissingClosingBrace", R"({\rtf1 a{\b b})", "ends inside 1 open group"},
                      RefusedCase{"ExtraClosingBrace", R"({\rtf1 a}})", "closing brace without an open group"},
                      RefusedCase{"TextAfterTheEnd", R"({\rtf1 a}b)", "text after the end"},
                      RefusedCase{"BrokenHexEscape", R"({\rtf1 \'zz})", "two hexadecimal digits"},
                      RefusedCase{"TrailingBackslash", "{\\rtf1 a\\", "ends after a backslash"},
                      RefusedCase{"BinaryPastTheEnd", R"({\rtf1 {\bin99 ab}})", "\\bin data runs past the end"},
                      RefusedCase{"ParameterBeyond32Bits", R"({\rtf1\fs99999999999999999999 big})",
                                  "the parameter of \\fs is 99999999999999999999, beyond the 32 bits"},
                      RefusedCase{"ParameterJustBeyond32Bits", R"({\rtf1\fs4294967316 a})", "parameter of \\fs is 4294967316"},
                      RefusedCase{"NegativeParameterBeyond32Bits", R"({\rtf1\li-2147483649 a})", "parameter of \\li is -2147483649"},
                      RefusedCase{"ControlWordLongerThan32Letters", R"({\rtf1 a\abcdefghijklmnopqrstuvwxyzabcdefg b})",
                                  "the control word \\abcdefghijklmnopqrstuvwxyzabcdef... is longer than 32 letters"},
                      RefusedCase{"NestedTooDeep", "{\\rtf1 " + std::string(5000, '{'), "nested too deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, DamagedTextIsRefusedOrReadIntoWhatTheWriterKeeps) {
    const std::string sample =
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 \u23435?;}}{\colortbl;\red1\green2\blue3;}\f0\fs20 a\'e9{\b\cf1 b\u8364?})"
        R"({\field{\*\fldinst x}{\fldrslt y}}\uc2\u-10179\'3f\'3f\u-8704\'3f\'3f{\pict\bin2 {}}\par})";
    const char pieces[] = {'{', '}', '\\', '\'', '-', '9', 'u', ' ', '\0', '\xff'};
    // A fixed seed and plain remainders give the same damage on every run; the standard's
    // distributions may differ between libraries.
    std::mt19937 random(71);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = sample;
        for (int change = 1 + static_cast<int>(random() % 4); change > 0; --change) {
            const std::size_t at = random() % damaged.size();
            switch (random() % 3) {
                // sizeof counts the pieces, as each is one byte and the list has no terminator.
                case 0: damaged[at] = pieces[random() % sizeof pieces]; break;
                case 1: damaged.erase(at, 1 + random() % 3); break;
                // Six bytes are the length of "{\rtf1", so a cut leaves that opening in place
                // unless other changes have hit it. Text already shorter than six grows with zero
                // bytes.
                default: damaged.resize(std::max<std::size_t>(at, 6)); break;
            }
            // The next change takes a remainder by the size, which must not be zero.
            if (damaged.empty()) damaged = "{";
        }
        try {
            const Document document = ReadRtf(damaged);
            // Compares documents, not text: the writer emits nothing for what the reader skipped,
            // so the damaged bytes themselves need not come back.
            EXPECT_EQ(ReadRtf(WriteRtf(document)), document) << damaged;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), kInvalidRichText) << damaged;
        }
    }
}

TEST(RtfReader, TellsRichTextFromPlainText) {
    EXPECT_TRUE(IsRichText(" \r\n{\\rtf1 x}"));
    EXPECT_FALSE(IsRichText("Hover text"));
    // One letter short of the opening that is looked for.
    EXPECT_FALSE(IsRichText("{\\rt"));
}

}  // namespace
}  // namespace orlan::rtf
