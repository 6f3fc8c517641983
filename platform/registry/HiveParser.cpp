#include <optional>
#include <stdexcept>

#include "HiveFormat.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/value/Text.h"

namespace orlan::registry {
namespace {

// Thrown inside the parser only; ParseHive turns it into ParsedHive::error.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 1 to maxDigits hexadecimal digits making up all of text.
std::uint64_t ParseHexNumber(std::string_view text, std::size_t maxDigits, const char* what) {
    if (text.empty() || text.size() > maxDigits) throw SyntaxError(std::string("bad ") + what);
    std::uint64_t number = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) throw SyntaxError(std::string("bad ") + what);
        number = number * 16 + static_cast<std::uint64_t>(digit);
    }
    return number;
}

Bytes ParseHexBytes(std::string_view text) {
    Bytes bytes;
    text = TrimBlanks(text);
    if (text.empty()) return bytes;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto token = TrimBlanks(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        bytes.push_back(static_cast<std::uint8_t>(ParseHexNumber(token, 2, "hex byte")));
        if (comma == std::string_view::npos) return bytes;
        start = comma + 1;
    }
}

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    // The next physical line without its line end, or nothing at the end.
    std::optional<std::string_view> Next() {
        if (position_ >= text_.size()) return std::nullopt;
        std::size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = text_.substr(position_, end - position_);
        position_ = end + 1;
        ++number_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    int Number() const noexcept { return number_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int number_ = 0;
};

class HiveParser {
public:
    HiveParser(std::string_view text, Hive hive) : lines_(text), hive_(hive) {}

    ParsedHive Parse() {
        auto root = std::make_unique<KeyNode>("");
        root_ = root.get();
        int lineNumber = 0;
        try {
            while (auto line = lines_.Next()) {
                lineNumber = lines_.Number();
                HandleLine(TrimBlanks(*line));
            }
        } catch (const SyntaxError& e) {
            return {nullptr, "line " + std::to_string(lineNumber) + ": " + e.what()};
        }
        return {std::move(root), {}};
    }

private:
    void HandleLine(std::string_view line) {
        if (line.empty() || line.front() == ';') return;
        const bool first = !seenContent_;
        seenContent_ = true;
        if (first && (line.starts_with("Windows Registry Editor Version") || line == "REGEDIT4")) return;
        if (line.front() == '[') return OpenSection(line);
        if (line.front() == '"' || line.front() == '@') return ReadValue(JoinContinuations(line));
        throw SyntaxError("expected a [key] section, a value or a ; comment");
    }

    // Hex data may run over several lines, each but the last ending in a backslash.
    std::string JoinContinuations(std::string_view line) {
        std::string joined(line);
        while (!joined.empty() && joined.back() == '\\') {
            joined.pop_back();
            const auto next = lines_.Next();
            if (!next) throw SyntaxError("the file ends inside a continued value");
            joined += TrimBlanks(*next);
        }
        return joined;
    }

    void OpenSection(std::string_view line) {
        const std::size_t close = line.rfind(']');
        if (close == std::string_view::npos || !TrimBlanks(line.substr(close + 1)).empty())
            throw SyntaxError("a section must end with ]");
        const std::string_view path = line.substr(1, close - 1);
        if (path.starts_with("-")) throw SyntaxError("deleting keys is not written in a hive file");
        auto parts = SplitKeyPath(path);
        if (!parts.empty() && EqualsNoCase(parts.front(), HiveName(hive_))) parts.erase(parts.begin());
        if (parts.empty()) throw SyntaxError("a section must name a key");
        if (parts.size() > kMaxKeyDepth)
            throw SyntaxError("a key path deeper than " + std::to_string(kMaxKeyDepth) + " levels");
        current_ = root_;
        for (const auto& part : parts) {
            if (!IsValidKeyName(part)) throw SyntaxError("a key name holds a control character");
            current_ = &current_->SubkeyFor(part);
        }
    }

    void ReadValue(std::string_view line) {
        if (!current_) throw SyntaxError("a value before the first [key] section");
        std::size_t position = 0;
        std::string name;
        if (line.front() == '@') position = 1;
        else name = ReadQuoted(line, position);
        while (position < line.size() && IsBlank(line[position])) ++position;
        if (position >= line.size() || line[position] != '=') throw SyntaxError("expected = after the value name");
        const std::string_view data = TrimBlanks(line.substr(position + 1));
        ReadData(name, data);
    }

    void Store(const std::string& name, std::uint32_t type, Bytes data) {
        if (data.size() > kMaxValueBytes)
            throw SyntaxError("a value larger than " + std::to_string(kMaxValueBytes) + " bytes");
        current_->SetValue(name, type, std::move(data));
    }

    void ReadData(const std::string& name, std::string_view data) {
        if (data.starts_with("\"")) {
            std::size_t position = 0;
            const std::string text = ReadQuoted(data, position);
            if (!TrimBlanks(data.substr(position)).empty()) throw SyntaxError("text after the closing quote");
            Bytes bytes(text.begin(), text.end());
            bytes.push_back(0);
            return Store(name, REG_SZ, std::move(bytes));
        }
        if (StartsWithNoCase(data, "dword:")) {
            const auto number = static_cast<std::uint32_t>(ParseHexNumber(data.substr(6), 8, "dword"));
            return Store(name, REG_DWORD, DwordBytes(number));
        }
        if (StartsWithNoCase(data, "hex:")) return Store(name, REG_BINARY, ParseHexBytes(data.substr(4)));
        if (StartsWithNoCase(data, "hex(")) {
            const std::size_t close = data.find("):");
            if (close == std::string_view::npos) throw SyntaxError("expected hex(type):");
            const auto type = static_cast<std::uint32_t>(ParseHexNumber(data.substr(4, close - 4), 8, "value type"));
            return Store(name, type, ParseHexBytes(data.substr(close + 2)));
        }
        if (data == "-") throw SyntaxError("deleting values is not written in a hive file");
        throw SyntaxError("expected \"text\", dword:, hex: or hex(type):");
    }

    // Reads "..." from line[position], which is the opening quote, and leaves
    // position after the closing quote.
    static std::string ReadQuoted(std::string_view line, std::size_t& position) {
        std::string text;
        for (std::size_t i = position + 1; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"') {
                position = i + 1;
                return text;
            }
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) ++i;
            text += line[i];
        }
        throw SyntaxError("a quoted text is not closed");
    }

    LineReader lines_;
    Hive hive_;
    KeyNode* root_ = nullptr;
    KeyNode* current_ = nullptr;
    bool seenContent_ = false;
};

}  // namespace

ParsedHive ParseHive(std::string_view text, Hive hive) { return HiveParser(text, hive).Parse(); }

}  // namespace orlan::registry
