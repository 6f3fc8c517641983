#include "orlan/value/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "orlan/value/RuntimeError.h"

namespace orlan {
namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index, or s.size() past the end.
std::size_t ByteOffset(std::string_view s, long index) {
    if (index <= 0) return 0;
    if (IsAscii(s)) return std::min<std::size_t>(static_cast<std::size_t>(index), s.size());
    long seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(s[i])) {
            if (seen == index) return i;
            ++seen;
        }
    }
    return s.size();
}

long CharIndex(std::string_view s, std::size_t byteOffset) {
    long count = 0;
    for (std::size_t i = 0; i < byteOffset && i < s.size(); ++i)
        if (!IsContinuation(s[i])) ++count;
    return count;
}

char FoldChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool CharsEqual(char a, char b, CompareMethod compare) {
    return compare == vbTextCompare ? FoldChar(a) == FoldChar(b) : a == b;
}

std::size_t FindBytes(std::string_view s, std::string_view find, std::size_t from, CompareMethod compare) {
    if (compare == vbBinaryCompare) return s.find(find, from);
    if (find.size() > s.size()) return std::string_view::npos;
    for (std::size_t i = from; i + find.size() <= s.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < find.size() && match; ++j) match = CharsEqual(s[i + j], find[j], compare);
        if (match) return i;
    }
    return std::string_view::npos;
}

}  // namespace

long Len(std::string_view s) {
    if (IsAscii(s)) return static_cast<long>(s.size());
    return CharIndex(s, s.size());
}

std::string Left(std::string_view s, long length) {
    if (length < 0) Raise(err::InvalidProcedureCall);
    return std::string(s.substr(0, ByteOffset(s, length)));
}

std::string Right(std::string_view s, long length) {
    if (length < 0) Raise(err::InvalidProcedureCall);
    const long total = Len(s);
    if (length >= total) return std::string(s);
    return std::string(s.substr(ByteOffset(s, total - length)));
}

std::string Mid(std::string_view s, long start) {
    if (start < 1) Raise(err::InvalidProcedureCall);
    return std::string(s.substr(ByteOffset(s, start - 1)));
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1 || length < 0) Raise(err::InvalidProcedureCall);
    const std::size_t from = ByteOffset(s, start - 1);
    const std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, ByteOffset(rest, length)));
}

long InStr(long start, std::string_view s, std::string_view find, CompareMethod compare) {
    if (start < 1) Raise(err::InvalidProcedureCall);
    const long length = Len(s);
    if (start > length) return 0;
    if (find.empty()) return start;
    const std::size_t at = FindBytes(s, find, ByteOffset(s, start - 1), compare);
    return at == std::string_view::npos ? 0 : CharIndex(s, at) + 1;
}

long InStr(std::string_view s, std::string_view find, CompareMethod compare) {
    if (s.empty()) return 0;
    return InStr(1, s, find, compare);
}

long InStrRev(std::string_view s, std::string_view find, long start, CompareMethod compare) {
    if (start == 0 || start < -1) Raise(err::InvalidProcedureCall);
    const long length = Len(s);
    if (start == -1) start = length;
    if (start > length) return 0;
    if (find.empty()) return start;
    // The match must end at or before character `start`.
    const std::size_t limit = ByteOffset(s, start);
    std::size_t best = std::string_view::npos;
    for (std::size_t at = FindBytes(s, find, 0, compare); at != std::string_view::npos;
         at = FindBytes(s, find, at + 1, compare)) {
        if (at + find.size() > limit) break;
        best = at;
    }
    return best == std::string_view::npos ? 0 : CharIndex(s, best) + 1;
}

std::string Replace(std::string_view s, std::string_view find, std::string_view replacement,
                    long start, long count, CompareMethod compare) {
    if (start < 1 || count < -1) Raise(err::InvalidProcedureCall);
    const std::string_view rest = s.substr(ByteOffset(s, start - 1));
    if (find.empty() || count == 0) return std::string(rest);
    std::string out;
    out.reserve(rest.size());
    std::size_t from = 0;
    long done = 0;
    while (count == -1 || done < count) {
        const std::size_t at = FindBytes(rest, find, from, compare);
        if (at == std::string_view::npos) break;
        out.append(rest.substr(from, at - from));
        out.append(replacement);
        from = at + find.size();
        ++done;
    }
    out.append(rest.substr(from));
    return out;
}

std::string LTrim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = FoldChar(c);
    return out;
}

int StrComp(std::string_view a, std::string_view b, CompareMethod compare) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(compare == vbTextCompare ? FoldChar(a[i]) : a[i]);
        const auto y = static_cast<unsigned char>(compare == vbTextCompare ? FoldChar(b[i]) : b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StrComp(a, b, vbTextCompare) == 0;
}

bool ContainsNoCase(std::string_view s, std::string_view find) {
    return FindBytes(s, find, 0, vbTextCompare) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

std::string Space(long count) { return StringOf(count, ' '); }

std::string StringOf(long count, char character) {
    if (count < 0) Raise(err::InvalidProcedureCall);
    return std::string(static_cast<std::size_t>(count), character);
}

std::vector<std::string> Split(std::string_view s, std::string_view delimiter, long limit,
                               CompareMethod compare) {
    std::vector<std::string> parts;
    if (s.empty()) return parts;
    if (delimiter.empty()) {
        parts.emplace_back(s);
        return parts;
    }
    std::size_t from = 0;
    while (limit == -1 || static_cast<long>(parts.size()) < limit - 1) {
        const std::size_t at = FindBytes(s, delimiter, from, compare);
        if (at == std::string_view::npos) break;
        parts.emplace_back(s.substr(from, at - from));
        from = at + delimiter.size();
    }
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(delimiter);
        out.append(parts[i]);
    }
    return out;
}

double Val(std::string_view s) {
    std::string compact;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
    if (compact.size() > 2 && compact[0] == '&') {
        const char kind = FoldChar(compact[1]);
        const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
        if (base != 0) return static_cast<double>(std::strtoll(compact.c_str() + 2, nullptr, base));
    }
    // strtod also reads hex, infinity and nan; cut the text to a plain number first.
    std::size_t end = 0;
    if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) ++end;
    while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
    if (end < compact.size() && compact[end] == '.') {
        ++end;
        while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
    }
    if (end < compact.size() && (compact[end] == 'e' || compact[end] == 'E' || compact[end] == 'd' ||
                                 compact[end] == 'D')) {
        std::size_t e = end + 1;
        if (e < compact.size() && (compact[e] == '+' || compact[e] == '-')) ++e;
        if (e < compact.size() && std::isdigit(static_cast<unsigned char>(compact[e]))) {
            compact[end] = 'e';
            end = e;
            while (end < compact.size() && std::isdigit(static_cast<unsigned char>(compact[end]))) ++end;
        }
    }
    return std::strtod(compact.substr(0, end).c_str(), nullptr);
}

std::string Chr(int code) {
    if (code < 0 || code > 0x10FFFF) Raise(err::InvalidProcedureCall);
    std::string out;
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

int Asc(std::string_view s) {
    if (s.empty()) Raise(err::InvalidProcedureCall);
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80 || s.size() < 2) return b0;
    if ((b0 & 0xE0) == 0xC0) return ((b0 & 0x1F) << 6) | (s[1] & 0x3F);
    if ((b0 & 0xF0) == 0xE0 && s.size() >= 3)
        return ((b0 & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
    if (s.size() >= 4)
        return ((b0 & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) | (s[3] & 0x3F);
    return b0;
}

}  // namespace orlan
