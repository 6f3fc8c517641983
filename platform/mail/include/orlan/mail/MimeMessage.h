#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orlan::mail {

// One entity of a received MIME message: its headers (unfolded, in order),
// its content as sent, and for a multipart entity its parts.
struct MimeEntity {
    std::vector<std::pair<std::string, std::string>> headers;
    std::string content;  // as sent, transfer encoding not undone
    std::vector<MimeEntity> parts;

    // The first header of that name (without regard to case), "" when none.
    std::string Header(std::string_view name) const;
    // The media type in lower case without parameters ("text/plain" when none is given).
    std::string MediaType() const;
    // A parameter of a header ("boundary", "filename", ...), "" when absent.
    std::string HeaderParameter(std::string_view header, std::string_view parameter) const;
    // The file name of an attachment (Content-Disposition, else Content-Type's name), "" when none.
    std::string FileName() const;
    // The content with its base64 or quoted-printable transfer encoding undone.
    std::string DecodedContent() const;
};

// Reads a message's data as the sink received it. Refuses nothing: what it
// cannot read as headers or parts stays in the content.
MimeEntity ParseMimeMessage(std::string_view data);

// A header's text with its encoded words ("=?UTF-8?B?...?=") decoded.
std::string DecodeHeaderText(std::string_view text);

}  // namespace orlan::mail
