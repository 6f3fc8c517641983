// Reference rows a run reads again and again, quote after quote: a service
// unit's minutes, a tax code's description. Nothing in a run writes them, so
// the first answer is kept until the run ends; outside a run each look-up reads.
#include "OrlanShared/modDataAccessHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "Support.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

std::optional<orlan::Variant> clsReconcileQuotesOrders::LookUp(const Statement& statement, const char* column) {
    const std::string key = orlan::data::Connection::AnswerKey(statement.sql, statement.parameters) + '\n' + column;
    if (mRunLookups)
        if (const auto kept = mRunLookups->find(key); kept != mRunLookups->end()) return kept->second;
    RecordsetPtr rows;
    ClosedAtEnd closed(rows);
    modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), statement.sql, statement.parameters, rows);
    const std::optional<orlan::Variant> value =
        HasNoRows(rows) ? std::nullopt : std::optional<orlan::Variant>((*rows)[column].Value());
    if (mRunLookups) mRunLookups->emplace(key, value);
    return value;
}

std::optional<orlan::Variant> clsReconcileQuotesOrders::ServiceUnitMinutes(const std::string& serviceUnit) {
    mstatement = "SELECT ServiceUnits.Minutes FROM ServiceUnits WHERE ServiceUnits.ServiceUnit = " + Bound(serviceUnit);
    return LookUp(mstatement, "Minutes");
}

}  // namespace SalesDesk
