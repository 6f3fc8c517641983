#include "IdentifierSpelling.h"

#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "SqlScanner.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

struct Dictionary {
    std::shared_mutex mutex;
    std::unordered_map<std::string, std::string> byLowerCase;
};

Dictionary& SchemaNames() {
    static Dictionary dictionary;
    return dictionary;
}

bool HasUpperCase(std::string_view s) {
    for (char c : s)
        if (c >= 'A' && c <= 'Z') return true;
    return false;
}

}  // namespace

void IdentifierSpelling::Remember(std::string_view ddl) {
    Dictionary& names = SchemaNames();
    std::unique_lock lock(names.mutex);
    for (const sql::Token& token : sql::Tokenise(ddl)) {
        if (token.kind != sql::Token::Word && token.kind != sql::Token::QuotedName) continue;
        const std::string name = sql::NameOf(token);
        if (HasUpperCase(name)) names.byLowerCase.try_emplace(LCase(name), name);
    }
}

IdentifierSpelling::IdentifierSpelling(std::string_view statement) {
    for (const sql::Token& token : sql::Tokenise(statement))
        if (token.kind == sql::Token::Word || token.kind == sql::Token::QuotedName)
            statementNames_.push_back(sql::NameOf(token));
}

std::string IdentifierSpelling::Restore(std::string_view reported) const {
    if (HasUpperCase(reported)) return std::string(reported);
    for (const std::string& name : statementNames_)
        if (EqualsNoCase(name, reported)) return name;
    Dictionary& names = SchemaNames();
    std::shared_lock lock(names.mutex);
    const auto found = names.byLowerCase.find(std::string(reported));
    return found == names.byLowerCase.end() ? std::string(reported) : found->second;
}

}  // namespace orlan::data
