#include "orlan/data/Procedures.h"

#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "SqlScanner.h"
#include "ValueCodec.h"
#include "backend/Backend.h"
#include "orlan/data/Errors.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, std::shared_ptr<ProcedureDefinition>> byName;  // lower-case name
};

Registry& Procedures() {
    static Registry registry;
    return registry;
}

std::string BareName(std::string_view name) {
    std::string bare(name);
    if (const std::size_t dot = bare.rfind('.'); dot != std::string::npos) bare = bare.substr(dot + 1);
    if (bare.size() >= 2 && (bare.front() == '[' || bare.front() == '"')) bare = bare.substr(1, bare.size() - 2);
    return LCase(bare);
}

bool SameParameterName(std::string_view a, std::string_view b) {
    auto strip = [](std::string_view s) { return s.empty() || s.front() != '@' ? s : s.substr(1); };
    return EqualsNoCase(strip(a), strip(b));
}

// The literal value of one EXEC argument token.
Variant LiteralOf(const sql::Token& token, bool negative) {
    if (token.kind == sql::Token::Text) {
        std::string_view inner = token.text.substr(1, token.text.size() - 2);
        return Variant(Replace(inner, "''", "'"));
    }
    if (token.kind == sql::Token::Number) {
        const std::string text = (negative ? "-" : "") + std::string(token.text);
        const char* end = text.data() + text.size();
        long long whole = 0;
        if (const auto read = std::from_chars(text.data(), end, whole); read.ec == std::errc() && read.ptr == end)
            return Variant(whole);
        double number = 0;
        if (const auto read = std::from_chars(text.data(), end, number); read.ec == std::errc() && read.ptr == end)
            return Variant(number);
        throw std::invalid_argument("not a number");
    }
    if (token.kind == sql::Token::Word && EqualsNoCase(token.text, "NULL")) return Variant::Null();
    throw std::invalid_argument("unsupported EXEC argument");
}

}  // namespace

ProcedureContext::ProcedureContext(Connection& connection, const std::vector<ProcedureParameter>& parameters,
                                   std::vector<Variant> arguments)
    : connection_(connection), parameters_(parameters), arguments_(std::move(arguments)) {}

Variant& ProcedureContext::Argument(std::string_view name) {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (SameParameterName(parameters_[i].name, name)) return arguments_[i];
    Raise(dberr::ItemNotFound, "Procedure has no parameter named " + std::string(name), kCommandSource);
}

void RegisterProcedure(ProcedureDefinition definition) {
    Registry& registry = Procedures();
    std::unique_lock lock(registry.mutex);
    const std::string key = BareName(definition.name);
    registry.byName[key] = std::make_shared<ProcedureDefinition>(std::move(definition));
}

const ProcedureDefinition* FindProcedure(std::string_view name) {
    Registry& registry = Procedures();
    std::shared_lock lock(registry.mutex);
    const auto found = registry.byName.find(BareName(name));
    return found == registry.byName.end() ? nullptr : found->second.get();
}

ProcedureOutcome CallProcedure(Connection& connection, std::string_view name,
                               const std::vector<ProcedureArgument>& arguments) {
    const ProcedureDefinition* definition = FindProcedure(name);
    if (definition == nullptr) {
        connection.Errors().Clear();
        const std::string text = "Could not find stored procedure '" + std::string(name) + "'.";
        connection.Errors().Add({dberr::ProcedureNotFound, text, kProviderSource, 2812, "42000"});
        Raise(dberr::ProcedureNotFound, text, kProviderSource);
    }

    std::vector<Variant> values(definition->parameters.size(), Variant::Null());
    std::size_t position = 0;
    for (const ProcedureArgument& argument : arguments) {
        std::size_t at = position;
        if (!argument.name.empty()) {
            at = definition->parameters.size();
            for (std::size_t i = 0; i < definition->parameters.size(); ++i)
                if (SameParameterName(definition->parameters[i].name, argument.name)) at = i;
        } else {
            ++position;
        }
        if (at >= definition->parameters.size()) {
            const std::string text = "Procedure or function " + definition->name + " has too many arguments specified.";
            connection.Errors().Clear();
            connection.Errors().Add({dberr::ErrorsInCommand, text, kProviderSource, 8144, "42000"});
            Raise(dberr::ErrorsInCommand, text, kProviderSource);
        }
        values[at] = ConformToType(argument.value, definition->parameters[at].type);
    }

    ProcedureContext context(connection, definition->parameters, std::move(values));
    definition->body(context);
    ProcedureOutcome outcome;
    outcome.returnValue = context.ReturnValue();
    outcome.arguments = context.Arguments();
    outcome.result = context.TakeResult();
    return outcome;
}

std::optional<ExecText> ParseExecText(std::string_view sql, const std::vector<Variant>& placeholders) {
    if (!sql::MayStartWithWord(sql, "EXEC")) return std::nullopt;
    const std::vector<sql::Token> tokens = sql::Tokenise(sql);
    if (tokens.size() < 2 || tokens[0].kind != sql::Token::Word) return std::nullopt;
    const std::string keyword = UCase(tokens[0].text);
    if (keyword != "EXEC" && keyword != "EXECUTE") return std::nullopt;

    ExecText exec;
    std::size_t i = 1;
    exec.procedure = std::string(tokens[i].text);
    while (i + 2 < tokens.size() && tokens[i + 1].text == ".") {
        exec.procedure += "." + std::string(tokens[i + 2].text);
        i += 2;
    }
    ++i;
    std::size_t nextPlaceholder = 0;
    while (i < tokens.size()) {
        ProcedureArgument argument;
        if (tokens[i].kind == sql::Token::Word && tokens[i].text.front() == '@' && i + 1 < tokens.size() &&
            tokens[i + 1].text == "=") {
            argument.name = std::string(tokens[i].text);
            i += 2;
        }
        if (i >= tokens.size()) return std::nullopt;
        bool negative = false;
        if (tokens[i].kind == sql::Token::Symbol && tokens[i].text == "-") {
            negative = true;
            ++i;
        }
        if (i >= tokens.size()) return std::nullopt;
        if (tokens[i].kind == sql::Token::Word && EqualsNoCase(tokens[i].text, "N") && i + 1 < tokens.size() &&
            tokens[i + 1].kind == sql::Token::Text && tokens[i + 1].offset == tokens[i].offset + 1)
            ++i;  // N'...' is a text like any other here
        if (tokens[i].kind == sql::Token::Symbol && tokens[i].text == "?") {
            argument.value = nextPlaceholder < placeholders.size() ? placeholders[nextPlaceholder] : Variant::Null();
            ++nextPlaceholder;
        } else {
            try {
                argument.value = LiteralOf(tokens[i], negative);
            } catch (const std::exception&) {
                // Not a call the layer can run: the text goes to the server as written, which refuses
                // it as the malformed statement it is, with a provider error the caller reports.
                return std::nullopt;
            }
        }
        exec.arguments.push_back(std::move(argument));
        ++i;
        if (i < tokens.size()) {
            if (tokens[i].text != "," && tokens[i].text != ";") return std::nullopt;
            ++i;
        }
    }
    return exec;
}

}  // namespace orlan::data
