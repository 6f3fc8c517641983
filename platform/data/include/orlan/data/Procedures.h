#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/DataTypes.h"
#include "orlan/data/QueryResult.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

// A declared parameter of a stored procedure (the return value is not one).
struct ProcedureParameter {
    std::string name;  // with its "@"
    DataTypeEnum type = adVarChar;
    ParameterDirectionEnum direction = adParamInput;
    long size = 0;
};

// What a procedure body works with: the caller's connection, its arguments
// (by declared name or position), its return value and an optional result.
class ProcedureContext {
public:
    ProcedureContext(Connection& connection, const std::vector<ProcedureParameter>& parameters,
                     std::vector<Variant> arguments);

    Connection& Database() { return connection_; }
    ConnectionPtr DatabasePtr() { return connection_.shared_from_this(); }

    // An argument by its declared name ("@sql" or "sql", without regard to case).
    Variant& Argument(std::string_view name);
    const std::vector<Variant>& Arguments() const { return arguments_; }

    void SetReturnValue(long value) { returnValue_ = value; }
    long ReturnValue() const { return returnValue_; }

    // Rows the procedure hands back, as a SELECT inside it would.
    void SetResult(QueryResult rows) { result_ = std::move(rows); }
    const std::optional<QueryResult>& Result() const { return result_; }
    std::optional<QueryResult> TakeResult() { return std::move(result_); }

private:
    Connection& connection_;
    const std::vector<ProcedureParameter>& parameters_;
    std::vector<Variant> arguments_;
    long returnValue_ = 0;
    std::optional<QueryResult> result_;
};

using ProcedureBody = std::function<void(ProcedureContext&)>;

struct ProcedureDefinition {
    std::string name;
    std::vector<ProcedureParameter> parameters;
    ProcedureBody body;
};

// Registers a procedure under its name (replacing one of the same name).
void RegisterProcedure(ProcedureDefinition definition);
// The procedure of a name, without regard to case and to a schema prefix.
const ProcedureDefinition* FindProcedure(std::string_view name);

// An argument as a call gives it: by position, or by name when named.
struct ProcedureArgument {
    std::string name;  // empty: by position
    Variant value;
};

struct ProcedureOutcome {
    long returnValue = 0;
    std::vector<Variant> arguments;  // final values, in declared order
    std::optional<QueryResult> result;
};

// Runs a procedure on a connection; raises the classic error when it is
// unknown or when its body fails.
ProcedureOutcome CallProcedure(Connection& connection, std::string_view name,
                               const std::vector<ProcedureArgument>& arguments);

// Reads "EXEC name arg, ..." / "EXECUTE name ..." texts: quoted texts with
// doubled quotes, N'...' texts, numbers, NULL, "?" placeholders (taken from
// `placeholders` in order) and "@name = value" arguments. nullopt when the
// text is no EXEC text.
struct ExecText {
    std::string procedure;
    std::vector<ProcedureArgument> arguments;
};
std::optional<ExecText> ParseExecText(std::string_view sql, const std::vector<Variant>& placeholders = {});

}  // namespace orlan::data
