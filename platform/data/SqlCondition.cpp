#include "orlan/data/SqlCondition.h"

#include <cctype>
#include <vector>

#include "SqlScanner.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

using sql::Token;

bool IsBlankText(std::string_view text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

// A text literal that ends where its closing quote is: quotes inside doubled.
bool IsClosedText(std::string_view text) {
    if (text.size() < 2 || text.front() != '\'') return false;
    std::size_t i = 1;
    while (i < text.size()) {
        if (text[i] == '\'') {
            if (i + 1 == text.size()) return true;
            if (text[i + 1] != '\'') return false;
            i += 2;
        } else {
            ++i;
        }
    }
    return false;
}

bool IsClosedName(std::string_view text) {
    if (text.size() < 2) return false;
    const char open = text.front();
    return (open == '"' && text.back() == '"') || (open == '[' && text.back() == ']');
}

bool IsPlainNumber(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digit = true;
        else if (c != '.') return false;
    }
    return digit;
}

bool IsConditionWord(const std::string& upper) {
    static const char* const kWords[] = {"AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN"};
    for (const char* word : kWords)
        if (upper == word) return true;
    return false;
}

bool IsComparisonSymbol(std::string_view text) { return text == "=" || text == "<" || text == ">" || text == "!"; }

bool IsSymbolText(const Token& token, std::string_view text) { return token.kind == Token::Symbol && token.text == text; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class ConditionCheck {
public:
    ConditionCheck(std::string_view condition, std::string_view table)
        : condition_(condition), table_(table), tokens_(sql::Tokenise(condition)) {}

    std::string Refusal() {
        if (std::string gap = RefusalOfGaps(); !gap.empty()) return gap;
        if (tokens_.empty()) return "it holds no condition";
        for (i_ = 0; i_ < tokens_.size(); ++i_)
            if (std::string refusal = RefusalOfToken(); !refusal.empty()) return refusal;
        if (!groups_.empty()) return "a parenthesis is not closed";
        return {};
    }

private:
    enum class Group { Plain, InList };

    // Between the tokens there may be white space alone: the scanner drops comments.
    std::string RefusalOfGaps() const {
        std::size_t end = 0;
        for (const Token& token : tokens_) {
            if (!IsBlankText(condition_.substr(end, token.offset - end))) return "it holds a comment";
            end = token.offset + token.text.size();
        }
        if (!IsBlankText(condition_.substr(end))) return "it holds a comment";
        return {};
    }

    bool InList() const { return !groups_.empty() && groups_.back() == Group::InList; }
    bool PreviousIs(std::string_view word) const {
        return i_ > 0 && tokens_[i_ - 1].kind == Token::Word && UCase(tokens_[i_ - 1].text) == word;
    }

    std::string RefusalOfToken() {
        const Token& token = tokens_[i_];
        switch (token.kind) {
            case Token::Text:
                return IsClosedText(token.text) ? std::string() : "a text is not closed";
            case Token::Number:
                return IsPlainNumber(token.text) ? std::string() : "it holds " + Quoted(token.text);
            case Token::Word:
            case Token::QuotedName:
                return RefusalOfName();
            case Token::Symbol:
                return RefusalOfSymbol();
        }
        return "it holds " + Quoted(token.text);
    }

    // A condition word, or a column of the table written with the table's name.
    std::string RefusalOfName() {
        const Token& token = tokens_[i_];
        if (token.kind == Token::QuotedName && !IsClosedName(token.text)) return "a name is not closed";
        if (token.kind == Token::Word) {
            const std::string upper = UCase(token.text);
            if (IsConditionWord(upper)) {
                if (InList() && upper != "NULL") return "an IN list may hold literals alone";
                return {};
            }
        }
        if (InList()) return "an IN list may hold literals alone";
        if (!EqualsNoCase(sql::NameOf(token), table_))
            return "it names " + Quoted(token.text) + ", which is no column of " + std::string(table_);
        if (i_ + 2 >= tokens_.size() || !IsSymbolText(tokens_[i_ + 1], ".") ||
            (tokens_[i_ + 2].kind != Token::Word && tokens_[i_ + 2].kind != Token::QuotedName))
            return "it names " + std::string(table_) + " without a column";
        const Token& column = tokens_[i_ + 2];
        if (column.kind == Token::QuotedName && !IsClosedName(column.text)) return "a name is not closed";
        if (i_ + 3 < tokens_.size() && (IsSymbolText(tokens_[i_ + 3], ".") || IsSymbolText(tokens_[i_ + 3], "(")))
            return "it names " + Quoted(column.text) + ", which is no column of " + std::string(table_);
        i_ += 2;
        return {};
    }

    std::string RefusalOfSymbol() {
        const Token& token = tokens_[i_];
        if (token.text == "(") {
            groups_.push_back(PreviousIs("IN") ? Group::InList : Group::Plain);
            if (groups_.back() == Group::Plain && i_ > 0 &&
                (tokens_[i_ - 1].kind == Token::Word || tokens_[i_ - 1].kind == Token::QuotedName) &&
                !IsConditionWord(UCase(tokens_[i_ - 1].text)))
                return "it calls " + Quoted(tokens_[i_ - 1].text);
            return {};
        }
        if (token.text == ")") {
            if (groups_.empty()) return "a parenthesis closes what it did not open";
            groups_.pop_back();
            return {};
        }
        if (token.text == ",") return InList() ? std::string() : "a comma stands outside an IN list";
        if (token.text == "-") {
            const bool beforeNumber = i_ + 1 < tokens_.size() && tokens_[i_ + 1].kind == Token::Number &&
                                      tokens_[i_ + 1].offset == token.offset + 1;
            return beforeNumber ? std::string() : "it holds " + Quoted(token.text);
        }
        if (InList()) return "an IN list may hold literals alone";
        if (token.text == "!") {
            const bool beforeEquals = i_ + 1 < tokens_.size() && IsSymbolText(tokens_[i_ + 1], "=");
            return beforeEquals ? std::string() : "it holds " + Quoted(token.text);
        }
        if (IsComparisonSymbol(token.text)) return {};
        if (token.text == ";") return "it holds a statement separator";
        return "it holds " + Quoted(token.text);
    }

    std::string_view condition_;
    std::string_view table_;
    std::vector<Token> tokens_;
    std::vector<Group> groups_;
    std::size_t i_ = 0;
};

}  // namespace

std::string RefusalOfCondition(std::string_view condition, std::string_view table) {
    return ConditionCheck(condition, table).Refusal();
}

}  // namespace orlan::data
