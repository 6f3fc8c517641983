#include "IdentifierSpelling.h"

#include "SqlScanner.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

bool HasUpperCase(std::string_view s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

}  // namespace

IdentifierSpelling::IdentifierSpelling(std::string_view statement) {
    for (const sql::Token& token : sql::Tokenise(statement))
        if (token.kind == sql::Token::Word || token.kind == sql::Token::QuotedName)
            statementNames_.push_back(sql::NameOf(token));
}

std::string IdentifierSpelling::Restore(std::string_view reported, std::string_view catalogueSpelling) const {
    if (!catalogueSpelling.empty() && EqualsNoCase(catalogueSpelling, reported)) return std::string(catalogueSpelling);
    if (HasUpperCase(reported)) return std::string(reported);
    for (const std::string& name : statementNames_)
        if (EqualsNoCase(name, reported)) return name;
    return std::string(reported);
}

}  // namespace orlan::data
