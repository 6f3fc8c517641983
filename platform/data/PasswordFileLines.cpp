#include "PasswordFileLines.h"

#include <array>
#include <sstream>

#include "orlan/data/ConnectionText.h"
#include "orlan/data/Errors.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

std::string Escaped(std::string_view field) {
    if (field == "*") return "\\*";  // a star alone would match anything
    std::string out;
    for (const char c : field) {
        if (c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The host, port, database and user fields, in the order a line holds them.
std::array<const std::string*, 4> LoginFields(const PasswordFileLine& line) {
    return {&line.host, &line.port, &line.database, &line.user};
}

bool FitsLogin(const PasswordFileLine& line, const std::array<std::string_view, 4>& login) {
    const auto fields = LoginFields(line);
    for (std::size_t f = 0; f < 4; ++f)
        if (!line.any[f] && *fields[f] != login[f]) return false;
    return true;
}

// Whether every login the earlier line fits, the later one fits too.
bool FitsAllOf(const PasswordFileLine& later, const PasswordFileLine& earlier) {
    const auto laterFields = LoginFields(later);
    const auto earlierFields = LoginFields(earlier);
    for (std::size_t f = 0; f < 4; ++f)
        if (!later.any[f] && (earlier.any[f] || *laterFields[f] != *earlierFields[f])) return false;
    return true;
}

// Whether some login fits both lines.
bool FitTogether(const PasswordFileLine& a, const PasswordFileLine& b) {
    const auto aFields = LoginFields(a);
    const auto bFields = LoginFields(b);
    for (std::size_t f = 0; f < 4; ++f)
        if (!a.any[f] && !b.any[f] && *aFields[f] != *bFields[f]) return false;
    return true;
}

struct FileLine {
    std::string text;
    std::optional<PasswordFileLine> read;  // none for a comment or a line that does not read
};

std::vector<FileLine> LinesOf(std::string_view text) {
    std::vector<FileLine> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        std::optional<PasswordFileLine> read = ParsePasswordFileLine(line);
        lines.push_back({std::move(line), std::move(read)});
    }
    return lines;
}

void Keep(std::vector<FileLine>& lines, const PasswordFileLine& entry) {
    for (const std::string* field : LoginFields(entry))
        if (field->find_first_of("\r\n") != std::string::npos)
            Raise(kBadConnectionText, "A login whose server, port, database or user holds a line break cannot be kept in a password file.",
                  kConnectionSource);
    if (entry.password.find_first_of("\r\n") != std::string::npos)
        Raise(kBadConnectionText, "A password that holds a line break cannot be kept in a password file.",
              kConnectionSource);
    std::erase_if(lines, [&](const FileLine& line) { return line.read && FitsAllOf(entry, *line.read); });
    auto ahead = lines.begin();
    while (ahead != lines.end() && !(ahead->read && FitTogether(entry, *ahead->read))) ++ahead;
    lines.insert(ahead, FileLine{PasswordFileLineText(entry), entry});
}

}  // namespace

std::string PasswordFileLineText(const PasswordFileLine& entry) {
    std::string line;
    const auto fields = LoginFields(entry);
    for (std::size_t f = 0; f < 4; ++f) line += (entry.any[f] ? std::string("*") : Escaped(*fields[f])) + ":";
    // A line that starts with # is a comment: a host that does is escaped.
    if (line.front() == '#') line.insert(0, "\\");
    return line + Escaped(entry.password);
}

std::optional<PasswordFileLine> ParsePasswordFileLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return std::nullopt;
    std::vector<std::string> fields(1);
    std::vector<bool> escaped(1, false);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
            escaped.back() = true;
        } else if (line[i] == ':' && fields.size() < 5) {
            fields.emplace_back();
            escaped.push_back(false);
        } else if (line[i] == ':') {
            break;  // the password ends at a colon not escaped
        } else {
            fields.back() += line[i];
        }
    }
    if (fields.size() < 5) return std::nullopt;
    PasswordFileLine entry{fields[0], fields[1], fields[2], fields[3], fields[4]};
    for (std::size_t f = 0; f < 4; ++f) entry.any[f] = fields[f] == "*" && !escaped[f];
    return entry;
}

std::optional<std::string> PasswordFromText(std::string_view text, std::string_view host, std::string_view port,
                                            std::string_view database, std::string_view user) {
    for (const FileLine& line : LinesOf(text))
        if (line.read && FitsLogin(*line.read, {host, port, database, user})) return line.read->password;
    return std::nullopt;
}

std::string WithLinesKept(std::string_view text, const std::vector<PasswordFileLine>& entries) {
    std::vector<FileLine> lines = LinesOf(text);
    for (const PasswordFileLine& entry : entries) Keep(lines, entry);
    std::string kept;
    for (const FileLine& line : lines) kept += line.text + "\n";
    return kept;
}

}  // namespace orlan::data
