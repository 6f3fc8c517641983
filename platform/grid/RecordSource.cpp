#include "RecordSource.h"

#include <cctype>

#include "orlan/value/Text.h"

namespace orlan::grid {

namespace {

bool IsStatement(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view word = text.substr(0, end);
    if (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '(') return false;
    for (const char* verb : {"SELECT", "WITH", "EXEC", "EXECUTE", "VALUES"})
        if (EqualsNoCase(word, verb)) return true;
    return !text.empty() && text.front() == '(';
}

bool IsBareName(std::string_view part) {
    if (part.empty() || std::isdigit(static_cast<unsigned char>(part.front()))) return false;
    for (const char c : part)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string QuotedName(std::string_view name) {
    if (name.size() >= 2 && ((name.front() == '[' && name.back() == ']') || (name.front() == '"' && name.back() == '"')))
        name = name.substr(1, name.size() - 2);
    if (IsBareName(name)) return std::string(name);
    std::string quoted = "\"";
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

std::string RecordSourceStatement(std::string_view recordSource) {
    const std::string text = Trim(recordSource);
    if (IsStatement(text)) return text;
    // A schema-qualified name keeps its parts apart.
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos && IsBareName(std::string_view(text).substr(0, dot)) &&
        IsBareName(std::string_view(text).substr(dot + 1)))
        return "SELECT * FROM " + text;
    return "SELECT * FROM " + QuotedName(text);
}

}  // namespace orlan::grid
