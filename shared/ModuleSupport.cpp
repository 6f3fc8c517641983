#include "ModuleSupport.h"

#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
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

int ReportCurrentErrorRunOn(Component& component, std::string_view errorPoint, std::string_view text,
                            const std::optional<std::string>& detail) {
    const ErrObject err = ErrFromCurrentException();
    return modErrorHandler::ReportError(component, errorPoint,
                                        std::string(errorPoint) + std::string(text) + err.Description, err, detail);
}

void ScopedRecordset::OpenLookUp(const std::string& sql) {
    if (!recordset_) recordset_ = std::make_shared<orlan::data::Recordset>();
    recordset_->OpenLookUp(sql, component_.connection);
}

void WriteKeptBeforeFailure(orlan::data::Recordset& rows, const std::function<void()>& report) {
    try {
        rows.CancelPendingEdit();
        if (rows.State() == orlan::data::adStateOpen) rows.UpdateBatch();
    } catch (...) {
        report();
    }
}

CommittedStep::CommittedStep(orlan::data::Connection& connection) : connection_(connection) {
    connection_.BeginTrans();
}

CommittedStep::~CommittedStep() {
    try {
        connection_.CommitTrans();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("committing a step's rows");
    }
}

}  // namespace OrlanShared::support
