#include "Addresses.h"

#include <fmt/core.h>

#include "HeaderText.h"
#include "orlan/mail/Mail.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

[[noreturn]] void Refuse(std::string_view fieldName, std::string_view entry, std::string_view why) {
    Raise(static_cast<long>(Failure::BadMessage), fmt::format("The {} address \"{}\" {}", fieldName, entry, why),
          kErrorSource);
}

std::string TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// An address as the envelope takes it: something, no blanks, no brackets, quotes or separators.
bool IsPlainAddress(std::string_view address) {
    return !address.empty() && address.find_first_of(" \t<>\",;()[]\\") == std::string_view::npos;
}

AddressEntry ParseEntry(const std::string& written, std::string_view fieldName) {
    AddressEntry entry{written, {}, {}};
    const auto open = written.rfind('<');
    if (open == std::string::npos) {
        if (written.find('>') != std::string::npos) Refuse(fieldName, written, "has a \">\" without \"<\"");
        entry.address = written;
    } else {
        const auto close = written.find('>', open);
        if (close == std::string::npos) Refuse(fieldName, written, "has a \"<\" without \">\"");
        if (!TrimBlanks(std::string_view(written).substr(close + 1)).empty())
            Refuse(fieldName, written, "has text after the \">\"");
        entry.address = TrimBlanks(std::string_view(written).substr(open + 1, close - open - 1));
        std::string name = TrimBlanks(std::string_view(written).substr(0, open));
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        entry.displayName = name;
    }
    if (!IsPlainAddress(entry.address)) Refuse(fieldName, written, "is no mail address");
    return entry;
}

}  // namespace

std::vector<AddressEntry> ParseAddressList(std::string_view field, std::string_view fieldName) {
    RefuseLineBreaks(field, std::string(fieldName) + " field");
    std::vector<AddressEntry> entries;
    std::string current;
    bool quoted = false;
    bool bracketed = false;
    auto finish = [&] {
        const std::string written = TrimBlanks(current);
        if (!written.empty()) entries.push_back(ParseEntry(written, fieldName));
        current.clear();
    };
    for (const char c : field) {
        if (c == '"' && !bracketed) quoted = !quoted;
        else if (c == '<' && !quoted) bracketed = true;
        else if (c == '>' && !quoted) bracketed = false;
        if ((c == ',' || c == ';') && !quoted && !bracketed) finish();
        else current += c;
    }
    if (quoted) Refuse(fieldName, TrimBlanks(current), "has a quote that is not closed");
    finish();
    return entries;
}

std::string AddressHeaderValue(const std::vector<AddressEntry>& entries) {
    std::string value;
    for (const AddressEntry& entry : entries) {
        if (!value.empty()) value += ",\r\n ";
        if (HasNonAscii(entry.displayName)) value += EncodeHeaderText(entry.displayName) + " <" + entry.address + ">";
        else value += entry.written;
    }
    return value;
}

}  // namespace orlan::mail
