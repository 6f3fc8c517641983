// Reading back what a sink received, which may come from any client: odd
// and broken messages are read as far as they go, never refused with a crash.
#include <gtest/gtest.h>

#include "orlan/mail/MimeMessage.h"

namespace orlan::mail {
namespace {

// The quoted boundary holds a semicolon, so parameters cannot simply be split at each ";". In the
// Subject the fold between the two encoded words vanishes, and the space before "und" comes from
// the underscore in the second word. The blank before the plain "tail" stays.
TEST(MimeMessage, FoldedHeadersParametersAndEncodingsAreRead) {
    const MimeEntity message = ParseMimeMessage(
        "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n =?utf-8?q?_und_mehr?= tail\r\n"
        "Content-Type: multipart/mixed;\r\n boundary=\"b;1\"\r\n\r\n"
        "preamble\r\n--b;1\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
        "caf=C3=A9 au =\r\nlait\r\n--b;1\r\nContent-Disposition: attachment; filename=\"a \\\"q\\\".bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n/w==\r\n--b;1--\r\nepilogue\r\n");
    EXPECT_EQ(DecodeHeaderText(message.Header("subject")), "Grüße und mehr tail");
    EXPECT_EQ(message.MediaType(), "multipart/mixed");
    // The preamble and the epilogue lie outside the delimiters and count as no parts.
    ASSERT_EQ(message.parts.size(), 2u);
    // The "=" at the line's end is a soft break: "au " and "lait" join without a line end.
    EXPECT_EQ(message.parts[0].DecodedContent(), "café au lait");
    EXPECT_EQ(message.parts[1].FileName(), "a \"q\".bin");
    // The length is given because the first byte is zero; built from the pointer alone, the
    // expected string would be empty.
    EXPECT_EQ(message.parts[1].DecodedContent(), std::string("\x00\x01\x02\xff", 4));
}

TEST(MimeMessage, BrokenMessagesAreReadAsFarAsTheyGo) {
    struct Case {
        std::string data;
        std::size_t parts;
        // Null leaves the content unchecked for that case.
        const char* content;
    };
    // A multipart that cannot be split, for want of a boundary or a delimiter, has no parts and
    // keeps its raw text as content.
    for (const Case& c : {Case{"", 0, ""}, Case{"no headers at all", 0, ""}, Case{"\r\nonly a body", 0, "only a body"},
                          Case{"Content-Type: multipart/mixed\r\n\r\nno boundary", 0, "no boundary"},
                          Case{"Content-Type: multipart/mixed; boundary=z\r\n\r\n--z\r\nunterminated", 0, nullptr},
                          Case{"Content-Type: multipart/mixed; boundary=z\r\n\r\nno delimiter", 0, "no delimiter"},
                          Case{"Content-Transfer-Encoding: base64\r\n\r\n@@@=", 0, "@@@="},
                          Case{"Subject: =?UTF-8?B?\r\n\r\n", 0, ""}}) {
        const MimeEntity message = ParseMimeMessage(c.data);
        EXPECT_EQ(message.parts.size(), c.parts) << c.data.substr(0, 60);
        if (c.content) {
            EXPECT_EQ(message.content, c.content);
        }
        (void)message.DecodedContent();
        (void)DecodeHeaderText(message.Header("Subject"));
    }
}

TEST(MimeMessage, PartsNestedBeyondThirtyTwoLevelsStayUnread) {
    std::string nested = "innermost";
    // Built from the inside out: the last round, i = 1, adds the outermost level, so the message
    // starts with boundary b1.
    for (int i = 5000; i > 0; --i) {
        const std::string b = "b" + std::to_string(i);
        nested = "Content-Type: multipart/mixed; boundary=" + b + "\r\n\r\n--" + b + "\r\n" + nested + "\r\n--" + b + "--";
    }
    const MimeEntity message = ParseMimeMessage(nested);
    int depth = 0;
    // Follows the first part down from the message itself, one step for each level that was split.
    // The entity reached after 32 steps has no parts, though the text nests 5000 deep.
    for (const MimeEntity* entity = &message; !entity->parts.empty(); entity = &entity->parts.front()) ++depth;
    EXPECT_EQ(depth, 32);
}

}  // namespace
}  // namespace orlan::mail
