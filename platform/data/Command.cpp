/*
 * Runs a command's text or stored procedure on its connection with the command's parameters.
 * Execute checks the connection, clears its errors and applies the time-out, then takes one of two
 * paths. Input values are converted and checked before anything is sent, and both paths turn their
 * result into a recordset through the same helper. Only the stored procedure path copies output
 * and return values back into the parameters.
 */
#include "orlan/data/Command.h"

#include "DecimalParameter.h"
#include "ValueCodec.h"
#include "backend/Backend.h"
#include "orlan/data/Errors.h"
#include "orlan/data/Procedures.h"
#include "orlan/data/StorableValues.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

// Runs with the command's time-out and puts the connection's back after.
class TimeoutScope {
public:
    // The old time-out is read before the new one is set, and a connection that already has the
    // wanted value is left alone.
    TimeoutScope(Connection& connection, long seconds) : connection_(connection), saved_(connection.CommandTimeout()) {
        if (seconds != saved_) connection_.SetCommandTimeout(seconds);
    }
    ~TimeoutScope() {
        // Cannot raise: the saved value is one the connection already held.
        if (connection_.IsOpen() && connection_.CommandTimeout() != saved_) connection_.SetCommandTimeout(saved_);
    }

private:
    Connection& connection_;
    long saved_;
};

// Without a precision there is nothing to fit to, so such a parameter is converted like any other
// type.
bool IsDecimal(const Parameter& parameter) {
    return (parameter.Type == adDecimal || parameter.Type == adNumeric) && parameter.Precision > 0;
}

Variant InputValue(const Parameter& parameter) {
    if (IsDecimal(parameter)) return FitDecimal(parameter.Value, parameter.Precision, parameter.NumericScale);
    Variant value = ConformToType(parameter.Value, parameter.Type);
    // Refused here, by the parameter's name, before a procedure takes it further.
    RequireStorable(value, parameter.Name.empty() ? std::string("a parameter") : "parameter " + parameter.Name);
    // A Size of 0 sets no limit. Longer text raises instead of being cut: "abcdef" with Size 5 is
    // refused.
    if (IsTextType(parameter.Type) && parameter.Size > 0 && value.IsString() &&
        Len(value.AsString()) > parameter.Size)
        Raise(dberr::ErrorsInCommand, "String or binary data would be truncated.", kProviderSource);
    return value;
}

// The rows a statement or procedure handed back, as a recordset, or nullptr.
RecordsetPtr RowsOf(std::optional<QueryResult> result, const ConnectionPtr& connection, long* recordsAffected) {
    // Set before the early return, so a caller learns the count even when there is no recordset,
    // as after an UPDATE.
    if (recordsAffected) *recordsAffected = result ? result->rowsAffected : 0;
    if (!result || !result->returnedRows) return nullptr;
    auto recordset = std::make_shared<Recordset>();
    recordset->OpenResult(std::move(*result), connection);
    return recordset;
}

// A parameter whose direction was never settled counts as input.
bool IsInput(const Parameter& p) { return p.Direction == adParamInput || p.Direction == adParamInputOutput || p.Direction == adParamUnknown; }

}  // namespace

Parameter& ParameterCollection::Item(long index) {
    // Positions start at 0, so an index equal to Count() is already out of range.
    if (index < 0 || index >= Count()) RaiseItemNotFound(kCommandSource);
    return items_[static_cast<std::size_t>(index)];
}

Parameter& ParameterCollection::Item(std::string_view name) {
    // Case is ignored, and the first of several equal names wins.
    for (Parameter& p : items_)
        if (EqualsNoCase(p.Name, name)) return p;
    RaiseItemNotFound(kCommandSource);
}

// The parameter is only returned, not added to the command. Precision and NumericScale keep their
// defaults, so a decimal needs them set afterwards.
Parameter Command::CreateParameter(std::string name, DataTypeEnum type, ParameterDirectionEnum direction, long size,
                                   Variant value) {
    Parameter p;
    p.Name = std::move(name);
    p.Type = type;
    p.Direction = direction;
    p.Size = size;
    p.Value = std::move(value);
    return p;
}

RecordsetPtr Command::Execute(long* recordsAffected) {
    if (!ActiveConnection || !ActiveConnection->IsOpen()) RaiseObjectClosed(kCommandSource);
    ActiveConnection->Errors().Clear();
    // Lives until Execute returns or raises, so the old time-out comes back either way. It uses
    // the connection at once and therefore has to follow the open check.
    TimeoutScope timeout(*ActiveConnection, CommandTimeout);
    if (CommandType == adCmdStoredProc) return ExecuteProcedure(CommandText, recordsAffected);
    return ExecuteText(recordsAffected);
}

RecordsetPtr Command::ExecuteProcedure(std::string_view name, long* recordsAffected) {
    std::vector<ProcedureArgument> arguments;
    // These point into parameters_, which must not gain or lose items until the values are copied
    // back.
    std::vector<Parameter*> bound;  // the parameter behind each argument
    for (Parameter& p : parameters_) {
        // A return value takes no argument position: with return, input and output parameters, the
        // input is argument 0 and the output argument 1.
        if (p.Direction == adParamReturnValue) continue;
        // An output parameter sends Null to hold its place; whatever Value it has is neither
        // checked nor sent.
        arguments.push_back({"", p.Direction == adParamOutput ? Variant::Null() : InputValue(p)});
        bound.push_back(&p);
    }
    ProcedureOutcome outcome = CallProcedure(*ActiveConnection, name, arguments);
    for (Parameter& p : parameters_)
        if (p.Direction == adParamReturnValue) p.Value = outcome.returnValue;
    // The outcome may carry fewer arguments than were bound, so the shorter length ends the loop.
    // Decimals are fitted again to the parameter's own precision and scale.
    for (std::size_t i = 0; i < bound.size() && i < outcome.arguments.size(); ++i)
        if (bound[i]->Direction == adParamOutput || bound[i]->Direction == adParamInputOutput)
            bound[i]->Value = IsDecimal(*bound[i])
                                  ? FitDecimal(outcome.arguments[i], bound[i]->Precision, bound[i]->NumericScale)
                                  : outcome.arguments[i];
    return RowsOf(std::move(outcome.result), ActiveConnection, recordsAffected);
}

RecordsetPtr Command::ExecuteText(long* recordsAffected) {
    std::vector<Variant> values;
    // Values are matched to the text by position among the input parameters; output and return
    // parameters are skipped and do not shift them.
    for (Parameter& p : parameters_)
        if (IsInput(p)) values.push_back(InputValue(p));
    // Text that calls a procedure goes the way of a procedure call, and only its result is used
    // here.
    if (auto exec = ParseExecText(CommandText, values)) {
        ProcedureOutcome outcome = CallProcedure(*ActiveConnection, exec->procedure, exec->arguments);
        return RowsOf(std::move(outcome.result), ActiveConnection, recordsAffected);
    }
    QueryResult result;
    try {
        result = ActiveConnection->OpenBackend().Run(CommandText, values);
    } catch (...) {
        // Rethrows the exception in hand, so it must be called inside the catch block. A back-end
        // error is recorded in the connection's errors and raised as a runtime error; other
        // exceptions pass through unchanged. It does not return, so the line after the block is
        // reached only with a result.
        ActiveConnection->RaiseCurrentError();
    }
    return RowsOf(std::move(result), ActiveConnection, recordsAffected);
}

}  // namespace orlan::data
