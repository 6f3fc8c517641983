#include "HeldRows.h"

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

orlan::data::RecordsetPtr HeldRows::Find(const orlan::data::Statement& statement) {
    const std::string key = orlan::data::Connection::AnswerKey(statement.sql, statement.parameters);
    if (const auto held = bySql_.find(key); held != bySql_.end()) return held->second;
    orlan::data::RecordsetPtr rows;
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), statement.sql,
                                                                     statement.parameters, rows);
    if (rows->IsEOF()) return rows;
    const auto [held, added] = byId_.emplace(orlan::CStr(rows->Fields(idColumn_).Value()), rows);
    bySql_.emplace(key, held->second);
    return held->second;
}

void HeldRows::Hold(const orlan::data::Statement& statement, const orlan::data::RecordsetPtr& rows) {
    const auto [held, added] = byId_.emplace(orlan::CStr(rows->Fields(idColumn_).Value()), rows);
    bySql_.emplace(orlan::data::Connection::AnswerKey(statement.sql, statement.parameters), held->second);
}

bool HeldRows::Flush(const std::function<void()>& reportFailure) {
    bool written = true;
    for (auto& [id, rows] : byId_) {
        if (rows->EditMode() == orlan::data::adEditNone) continue;
        try {
            rows->Update();
        } catch (...) {
            reportFailure();
            rows->CancelPendingEdit();
            written = false;
        }
    }
    return written;
}

void HeldRows::Forget(const orlan::data::RecordsetPtr& rows) {
    std::erase_if(bySql_, [&rows](const auto& held) { return held.second == rows; });
}

void HeldRows::Clear() {
    bySql_.clear();
    byId_.clear();
}

}  // namespace BillingEngine::proforma
