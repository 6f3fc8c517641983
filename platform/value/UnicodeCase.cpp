#include "UnicodeCase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringoptions.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "orlan/value/RuntimeError.h"

namespace orlan::unicode {
namespace {

void Check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) Raise(err::InvalidProcedureCall, std::string(what) + " failed: " + u_errorName(status));
}

void AppendUtf8(std::string& out, UChar32 c) {
    char bytes[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, c);
    out.append(bytes, static_cast<std::size_t>(length));
}

void AppendFoldedCodePoint(std::string& out, UChar32 c) {
    UChar source[U16_MAX_LENGTH];
    std::int32_t sourceLength = 0;
    U16_APPEND_UNSAFE(source, sourceLength, c);
    UChar folded[8];  // one character folds to at most three
    UErrorCode status = U_ZERO_ERROR;
    const std::int32_t length = u_strFoldCase(folded, 8, source, sourceLength, U_FOLD_CASE_DEFAULT, &status);
    Check(status, "Case folding");
    for (std::int32_t i = 0; i < length;) {
        UChar32 f = 0;
        U16_NEXT_UNSAFE(folded, i, f);
        AppendUtf8(out, f);
    }
}

// Upper and lower case depend on the neighbours (a final sigma), so they map
// the whole text at once.
template <typename Mapping>
std::string MapWholeText(std::string_view s, Mapping mapping) {
    if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        Raise(err::InvalidProcedureCall, "Text too long for case mapping");
    std::string out;
    out.reserve(s.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    mapping(icu::StringPiece(s.data(), static_cast<std::int32_t>(s.size())), sink, status);
    Check(status, "Case mapping");
    return out;
}

}  // namespace

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t AppendFoldedCharacter(std::string& out, std::string_view s, std::size_t at) {
    if (static_cast<unsigned char>(s[at]) < 0x80) {
        out += AsciiLower(s[at]);
        return 1;
    }
    const auto available = static_cast<std::int32_t>(std::min<std::size_t>(s.size() - at, U8_MAX_LENGTH));
    std::int32_t read = 0;
    UChar32 c = 0;
    U8_NEXT(s.data() + at, read, available, c);
    if (c < 0) out.append(s.substr(at, static_cast<std::size_t>(read)));
    else AppendFoldedCodePoint(out, c);
    return static_cast<std::size_t>(read);
}

std::string Fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t at = 0; at < s.size();) at += AppendFoldedCharacter(out, s, at);
    return out;
}

std::string ToUpper(std::string_view s) {
    return MapWholeText(s, [](icu::StringPiece text, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToUpper("", 0, text, sink, nullptr, status);
    });
}

std::string ToLower(std::string_view s) {
    return MapWholeText(s, [](icu::StringPiece text, icu::ByteSink& sink, UErrorCode& status) {
        icu::CaseMap::utf8ToLower("", 0, text, sink, nullptr, status);
    });
}

}  // namespace orlan::unicode
