#include "MailReading.h"

#include <gtest/gtest.h>

namespace orlan::mail::testing {
namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string Decoded(const MimeEntity& part) {
    const std::string encoding = part.Header("Content-Transfer-Encoding");
    if (encoding == "base64") return DecodeBase64Strictly(part.content);
    EXPECT_TRUE(encoding == "7bit" || encoding == "8bit" || encoding.empty()) << encoding;
    return part.content;
}

}  // namespace

std::string DecodeBase64Strictly(std::string_view text) {
    std::string bytes;
    std::string quad;
    std::size_t padding = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
            quad += 'A';
        } else {
            EXPECT_EQ(padding, 0u) << "data after the padding";
            EXPECT_GE(Sextet(c), 0) << "not base64: " << static_cast<int>(static_cast<unsigned char>(c));
            quad += c;
        }
        if (quad.size() == 4) {
            unsigned n = 0;
            for (const char q : quad) n = n << 6 | static_cast<unsigned>(std::max(Sextet(q), 0));
            const char three[3] = {static_cast<char>(n >> 16), static_cast<char>(n >> 8 & 0xFF),
                                   static_cast<char>(n & 0xFF)};
            bytes.append(three, 3 - std::min<std::size_t>(padding, 2));
            quad.clear();
        }
    }
    EXPECT_TRUE(quad.empty()) << "base64 text of a length not a multiple of four";
    return bytes;
}

ReadMessage ReadBack(const ReceivedMail& mail) {
    ReadMessage read;
    read.entity = ParseMimeMessage(mail.data);
    read.headerBlock = mail.data.substr(0, mail.data.find("\r\n\r\n"));
    EXPECT_EQ(read.entity.MediaType(), "multipart/mixed");
    for (const MimeEntity& part : read.entity.parts) {
        if (part.FileName().empty()) {
            read.body = Decoded(part);
            read.bodyType = part.Header("Content-Type");
        } else {
            read.attachments.push_back({part.FileName(), part.MediaType(), Decoded(part)});
        }
    }
    return read;
}

}  // namespace orlan::mail::testing
