#include "HeldRows.h"

#include "BillingEngine/BillingEngine.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

orlan::data::RecordsetPtr HeldRows::Find(const std::string& key,
                                         const std::function<orlan::data::Statement()>& statementOf,
                                         orlan::data::Statement& shown) {
    if (const auto held = byKey_.find(key); held != byKey_.end()) {
        shown = held->second.statement;
        return held->second.rows;
    }
    shown = statementOf();
    orlan::data::RecordsetPtr rows;
    OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), shown.sql, shown.parameters,
                                                                     rows);
    if (rows->IsEOF()) return rows;
    Hold(key, shown, rows);
    return byKey_.at(key).rows;
}

void HeldRows::Hold(const std::string& key, const orlan::data::Statement& statement,
                    const orlan::data::RecordsetPtr& rows) {
    const auto [held, added] = byId_.emplace(orlan::CStr(rows->Fields(idColumn_).Value()), rows);
    byKey_.emplace(key, Found{held->second, statement});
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
    std::erase_if(byKey_, [&rows](const auto& held) { return held.second.rows == rows; });
}

void HeldRows::Clear() {
    byKey_.clear();
    byId_.clear();
}

}  // namespace BillingEngine::proforma
