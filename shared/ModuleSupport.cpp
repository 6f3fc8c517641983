#include "ModuleSupport.h"

#include <stdexcept>

#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/WrittenStatement.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared::support {

namespace {
// Type codes of FormatSQLValue.
constexpr int kLongCode = 3;
constexpr int kDoubleCode = 5;
constexpr int kDateCode = 7;
constexpr int kTextCode = 8;
constexpr int kBooleanCode = 11;
}  // namespace

std::string TextLiteral(const Component& component, std::string_view text) {
    return modStringHandler::FormatSQLValue(component, orlan::Variant(text), kTextCode);
}

std::string DateLiteral(const Component& component, orlan::Date date) {
    return modStringHandler::FormatSQLValue(component, orlan::Variant(date), kDateCode);
}

std::string BooleanLiteral(const Component& component, bool value) {
    return modStringHandler::FormatSQLValue(component, orlan::Variant(value), kBooleanCode);
}

std::string NumberLiteral(const Component& component, double value) {
    return modStringHandler::FormatSQLValue(component, orlan::Variant(value), kDoubleCode);
}

std::string NumberLiteral(const Component& component, long value) {
    return modStringHandler::FormatSQLValue(component, orlan::Variant(static_cast<std::int32_t>(value)), kLongCode);
}

orlan::data::Statement LogonValues(const Component& component) {
    return {std::string(kTextValue) + ", " + kWholeNumberValue, {component.vstrSystemUserID, component.vlngPID}};
}

int ReportCurrentErrorRunOn(Component& component, std::string_view errorPoint, std::string_view text,
                            const std::optional<std::string>& detail) {
    const ErrObject err = ErrFromCurrentException();
    return modErrorHandler::ReportError(component, errorPoint,
                                        std::string(errorPoint) + std::string(text) + err.Description, err, detail);
}

void ScopedRecordset::OpenLookUp(const std::string& sql, const Values& values) {
    if (!recordset_) recordset_ = std::make_shared<orlan::data::Recordset>();
    recordset_->OpenLookUp(sql, values, component_.connection);
}

void WriteKeptBeforeFailure(orlan::data::Recordset& rows, CommittedStep& step, const std::function<void()>& report) {
    try {
        rows.CancelPendingEdit();
        if (rows.State() == orlan::data::adStateOpen) rows.UpdateBatch();
    } catch (...) {
        report();
        return;
    }
    step.CommitKeptBeforeFailure(report);
}

CommittedStep::CommittedStep(orlan::data::Connection& connection)
    : connection_(connection), level_(connection.BeginTrans()) {}

void CommittedStep::Commit() {
    if (ended_) return;
    if (connection_.TransactionLevel() != level_) {
        // A routine inside left a level of its own open (or the session was
        // lost): what the step wrote cannot be told apart from it.
        RollBack();
        throw std::logic_error("a step's transaction was not at its own level when it was to be committed");
    }
    ended_ = true;
    connection_.CommitTrans();
}

void CommittedStep::CommitKeptBeforeFailure(const std::function<void()>& report) {
    try {
        Commit();
    } catch (...) {
        report();
    }
}

void CommittedStep::RollBack() {
    ended_ = true;
    connection_.RollbackTransFrom(level_);
}

CommittedStep::~CommittedStep() {
    if (ended_) return;
    try {
        RollBack();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("rolling back a step that was not committed");
    }
}

std::string WrittenWithLiterals(const Component& component, const orlan::data::Statement& statement) {
    return orlan::data::WrittenStatement(statement, [&](const orlan::Variant& value) {
        return modStringHandler::FormatSQLValue(component, value, modStringHandler::kUseValueType);
    });
}

}  // namespace OrlanShared::support
