#include "orlan/mail/MimeMessage.h"

#include <cctype>

#include "Base64.h"
#include "orlan/value/Text.h"

namespace orlan::mail {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string QuotedPrintableDecode(std::string_view text, bool underscoreIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && underscoreIsSpace) {
            out += ' ';
        } else if (c == '=' && text.substr(i + 1, 2) == "\r\n") {
            i += 2;  // a soft line break
        } else if (c == '=' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TrimSpace(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

std::vector<std::pair<std::string, std::string>> ParseHeaders(std::string_view block) {
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t start = 0;
    while (start < block.size()) {
        auto end = block.find("\r\n", start);
        if (end == std::string_view::npos) end = block.size();
        const std::string_view line = block.substr(start, end - start);
        start = end + 2;
        if (line.empty()) continue;
        if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
            headers.back().second += line;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        headers.emplace_back(TrimSpace(line.substr(0, colon)), TrimSpace(line.substr(colon + 1)));
    }
    return headers;
}

// True when what follows a boundary ends a delimiter line: "--", blanks or
// the line's end. A longer boundary that merely starts the same way is no delimiter.
bool EndsDelimiter(std::string_view rest) {
    const auto end = rest.find_first_not_of(" \t");
    return rest.substr(0, 2) == "--" || end == std::string_view::npos || rest.substr(end, 2) == "\r\n";
}

// Where the next delimiter ("\r\n--boundary") begins at or after `from`.
std::size_t FindDelimiter(std::string_view content, std::string_view delimiter, std::size_t from) {
    for (std::size_t at = content.find(delimiter, from); at != std::string_view::npos;
         at = content.find(delimiter, at + 1))
        if (EndsDelimiter(content.substr(at + delimiter.size()))) return at;
    return std::string_view::npos;
}

// The parts between the delimiter lines; the preamble and the epilogue are dropped.
std::vector<std::string_view> SplitParts(std::string_view content, const std::string& boundary) {
    std::vector<std::string_view> parts;
    const std::string delimiter = "\r\n--" + boundary;
    const std::string_view opening = std::string_view(delimiter).substr(2);
    // The first delimiter may open the content, without a line break before it.
    std::size_t at;
    if (content.rfind(opening, 0) == 0 && EndsDelimiter(content.substr(opening.size()))) {
        at = content.find("\r\n");
    } else {
        at = FindDelimiter(content, delimiter, 0);
        if (at != std::string_view::npos) at = content.find("\r\n", at + 2);
    }
    while (at != std::string_view::npos) {
        const std::size_t begin = at + 2;
        const std::size_t next = FindDelimiter(content, delimiter, begin);
        if (next == std::string_view::npos) break;
        parts.push_back(content.substr(begin, next - begin));
        const std::size_t after = next + delimiter.size();
        if (content.substr(after, 2) == "--") break;
        at = content.find("\r\n", after);
    }
    return parts;
}

}  // namespace

std::string MimeEntity::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return {};
}

std::string MimeEntity::MediaType() const {
    const std::string type = Header("Content-Type");
    const std::string bare = TrimSpace(type.substr(0, type.find(';')));
    return bare.empty() ? "text/plain" : LCase(bare);
}

std::string MimeEntity::HeaderParameter(std::string_view header, std::string_view parameter) const {
    const std::string value = Header(header);
    std::size_t at = value.find(';');
    while (at != std::string::npos) {
        std::size_t start = value.find_first_not_of(" \t", at + 1);
        if (start == std::string::npos) break;
        const auto equals = value.find('=', start);
        if (equals == std::string::npos) break;
        const std::string name = TrimSpace(std::string_view(value).substr(start, equals - start));
        std::string result;
        std::size_t i = equals + 1;
        if (i < value.size() && value[i] == '"') {
            for (++i; i < value.size() && value[i] != '"'; ++i) {
                if (value[i] == '\\' && i + 1 < value.size()) ++i;
                result += value[i];
            }
            at = value.find(';', i);
        } else {
            at = value.find(';', i);
            result = TrimSpace(std::string_view(value).substr(i, at == std::string::npos ? std::string::npos : at - i));
        }
        if (EqualsNoCase(name, parameter)) return result;
    }
    return {};
}

std::string MimeEntity::FileName() const {
    const std::string name = HeaderParameter("Content-Disposition", "filename");
    return DecodeHeaderText(name.empty() ? HeaderParameter("Content-Type", "name") : name);
}

std::string MimeEntity::DecodedContent() const {
    const std::string encoding = LCase(Header("Content-Transfer-Encoding"));
    if (encoding == "base64") return Base64Decode(content);
    if (encoding == "quoted-printable") return QuotedPrintableDecode(content, false);
    return content;
}

namespace {

// Parts nested deeper than this stay unread in their parent's content, so
// that a crafted message cannot exhaust the stack.
constexpr int kDeepestNesting = 32;

MimeEntity ParseEntity(std::string_view data, int depth) {
    MimeEntity entity;
    std::size_t split;
    if (data.rfind("\r\n", 0) == 0) {
        split = 0;
        entity.content = std::string(data.substr(2));
    } else if ((split = data.find("\r\n\r\n")) != std::string_view::npos) {
        entity.headers = ParseHeaders(data.substr(0, split));
        entity.content = std::string(data.substr(split + 4));
    } else {
        entity.headers = ParseHeaders(data);
    }
    if (depth < kDeepestNesting && entity.MediaType().rfind("multipart/", 0) == 0) {
        const std::string boundary = entity.HeaderParameter("Content-Type", "boundary");
        if (!boundary.empty())
            for (const std::string_view part : SplitParts(entity.content, boundary))
                entity.parts.push_back(ParseEntity(part, depth + 1));
    }
    return entity;
}

}  // namespace

MimeEntity ParseMimeMessage(std::string_view data) { return ParseEntity(data, 0); }

std::string DecodeHeaderText(std::string_view text) {
    std::string out;
    std::string pendingSpace;
    bool lastWasEncoded = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "=?") {
            const auto charsetEnd = text.find('?', i + 2);
            const auto encodingEnd = charsetEnd == std::string_view::npos ? charsetEnd : text.find('?', charsetEnd + 1);
            const auto end = encodingEnd == std::string_view::npos ? encodingEnd : text.find("?=", encodingEnd + 1);
            if (end != std::string_view::npos && encodingEnd == charsetEnd + 2) {
                const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[charsetEnd + 1])));
                const std::string_view payload = text.substr(encodingEnd + 1, end - encodingEnd - 1);
                if (encoding == 'B' || encoding == 'Q') {
                    // Blanks between two encoded words are not part of the text.
                    if (!lastWasEncoded) out += pendingSpace;
                    pendingSpace.clear();
                    out += encoding == 'B' ? Base64Decode(payload) : QuotedPrintableDecode(payload, true);
                    lastWasEncoded = true;
                    i = end + 2;
                    continue;
                }
            }
        }
        const char c = text[i++];
        if (c == ' ' || c == '\t') {
            pendingSpace += c;
            continue;
        }
        out += pendingSpace;
        pendingSpace.clear();
        out += c;
        lastWasEncoded = false;
    }
    return out + pendingSpace;
}

}  // namespace orlan::mail
