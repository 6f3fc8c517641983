#include <fmt/format.h>

#include <utility>
#include <vector>

#include "HiveFormat.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/value/Text.h"

namespace orlan::registry {
namespace {

// Longest line before hex data continues on the next one.
constexpr std::size_t kHexLineWidth = 78;

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t j = 1; j < length; ++j)
            if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// A REG_SZ that reads back the same from its quoted form: one terminating
// zero, no other zero or control character, and UTF-8.
bool IsPlainText(const HiveValue& value) {
    if (value.type != REG_SZ || value.data.empty() || value.data.back() != 0) return false;
    const std::string_view text(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return IsValidUtf8(text);
}

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string HexData(std::string line, const Bytes& data) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::string piece = fmt::format("{:02x}{}", data[i], i + 1 < data.size() ? "," : "");
        if (i > 0 && line.size() + piece.size() > kHexLineWidth) {
            out += line + "\\\n";
            line = "  ";
        }
        line += piece;
    }
    return out + line;
}

std::string ValueLine(const HiveValue& value) {
    const std::string name = value.name.empty() ? "@" : Quoted(value.name);
    if (IsPlainText(value)) {
        const std::string_view text(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1);
        return name + "=" + Quoted(text);
    }
    if (value.type == REG_DWORD && value.data.size() == 4)
        return fmt::format("{}=dword:{:08x}", name, DwordOf(value.data));
    const std::string prefix = value.type == REG_BINARY ? "hex:" : fmt::format("hex({:x}):", value.type);
    return HexData(name + "=" + prefix, value.data);
}

// A path that would read as a deletion ("[-...]") or as one below the
// hive's own name goes after that name, which the reader takes off once.
std::string SectionPath(const std::string& path, Hive hive) {
    const std::string_view first = std::string_view(path).substr(0, path.find('\\'));
    if (path.starts_with("-") || EqualsNoCase(first, HiveName(hive))) return std::string(HiveName(hive)) + "\\" + path;
    return path;
}

}  // namespace

// Keys in name order, each before its subkeys: a walk with a stack of its
// own rather than recursion, however deep the keys go.
std::string FormatHive(const KeyNode& root, Hive hive) {
    std::string out = fmt::format("; Orlansuite registry: {}\n", HiveName(hive));
    std::vector<std::pair<const KeyNode*, std::string>> pending{{&root, ""}};
    while (!pending.empty()) {
        auto [key, path] = std::move(pending.back());
        pending.pop_back();
        if (!path.empty() && (!key->Values().empty() || key->Subkeys().empty())) {
            out += "\n[" + SectionPath(path, hive) + "]\n";
            for (const auto& value : key->Values()) out += ValueLine(value) + "\n";
        }
        for (auto subkey = key->Subkeys().rbegin(); subkey != key->Subkeys().rend(); ++subkey)
            pending.emplace_back(subkey->get(), path.empty() ? (*subkey)->Name() : path + "\\" + (*subkey)->Name());
    }
    return out;
}

}  // namespace orlan::registry
