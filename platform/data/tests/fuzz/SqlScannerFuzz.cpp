// Statement texts as the business rules build them from outside values: the
// scanner, the literal lifter, the EXEC reader and the check of conditions
// callers hand in. Every "?" of a shape has its value, and a condition that
// passes the check is only tokens and blanks (no comment, no separator).
#include <string>
#include <vector>

#include "SelectItems.h"
#include "SqlScanner.h"
#include "StatementShape.h"
#include "orlan/data/Procedures.h"
#include "orlan/data/SqlCondition.h"
#include "orlan/fuzz/FuzzTarget.h"

namespace {

using namespace orlan::data;

std::size_t Placeholders(const std::vector<sql::Token>& tokens) {
    std::size_t count = 0;
    for (const sql::Token& token : tokens)
        if (token.kind == sql::Token::Symbol && token.text == "?") ++count;
    return count;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view sqlText = orlan::fuzz::TextOf(data, size);
    const std::vector<sql::Token> tokens = sql::Tokenise(sqlText);
    for (const sql::Token& token : tokens)
        orlan::fuzz::Require(token.offset + token.text.size() <= sqlText.size() &&
                                 sqlText.substr(token.offset, token.text.size()) == token.text,
                             "a token stands where it was read");
    sql::FirstKeyword(sqlText);
    sql::IsSchemaChange(sqlText);
    sql::SplitStatements(sqlText);
    sql::FromTables(tokens);
    sql::IsGroupedQuery(tokens);
    sql::SelectsAllOfNoRows(tokens);
    sql::PrependSelectColumns(sqlText, tokens, "k.ID");
    sql::ValueSourcesOfSelectItems(sqlText);
    int replaced = 0;
    sql::NumberPlaceholders(sqlText, true, &replaced);
    orlan::fuzz::Require(static_cast<std::size_t>(replaced) == Placeholders(tokens), "every ? is numbered");

    const std::vector<orlan::Variant> callers(Placeholders(tokens), orlan::Variant(std::string("x")));
    orlan::fuzz::Refusable([&] {
        const StatementShape shape = ShapeOf(sqlText, callers);
        orlan::fuzz::Require(shape.Values().size() == shape.Kinds().size() &&
                                 shape.Values().size() == Placeholders(sql::Tokenise(shape.Text())),
                             "every ? of a shape has its value");
    });
    orlan::fuzz::Refusable([&] { ParseExecText(sqlText, callers); });

    if (RefusalOfCondition(sqlText, "Company").empty()) {
        std::vector<bool> covered(sqlText.size(), false);
        for (const sql::Token& token : tokens) {
            orlan::fuzz::Require(!(token.kind == sql::Token::Symbol && token.text == ";"), "a condition has no ;");
            for (std::size_t i = 0; i < token.text.size(); ++i) covered[token.offset + i] = true;
        }
        for (std::size_t i = 0; i < sqlText.size(); ++i)
            orlan::fuzz::Require(covered[i] || IsBlank(sqlText[i]), "a condition that passes holds no comment");
    }
    return 0;
}
