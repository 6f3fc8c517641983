#pragma once

// What the routines of clsReconcileQuotesOrders share: the error point of a step, the condition that
// keeps a work table to the caller's logon, the agreed-charge item kinds,
// and a recordset closed when its scope ends.

#include <string>
#include <string_view>
#include <vector>

#include "OrlanShared/modDataAccessHandler.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace SalesDesk::reconcile {

using orlan::data::Bound;
using orlan::data::BoundDay;
using orlan::data::Statement;

std::string Point(std::string_view step);

// "table.<prefix>SystemUserID = ? AND table.<prefix>SystemPID = ?", for the caller's logon.
Statement LogonCondition(const std::string& table, const std::string& prefix);

// Half to even at the currency's places.
double RoundAmount(double value, int digits);

// A key column of a value table and its value.
struct ValueKey {
    std::string column;
    orlan::Variant value;
};

// A value column and what an item adds to it.
struct ValueColumn {
    std::string name;
    double value = 0;
};

// The value tables: table choice 1 holds the quote's items, 2 its billing schedule.
inline constexpr long kQuoteItems = 1;
inline constexpr long kBillingSchedule = 2;
const char* CrossReferenceTable(long tableChoice);
const char* PeriodValuesTable(bool byBillingDate, long tableChoice);
const char* WeekValuesTable(bool byBillingDate, long tableChoice);
std::vector<ValueKey> CrossReferenceKeys(const std::string& quoteNumber, const std::string& projectCode);
std::vector<ValueKey> PeriodKeys(const std::string& quoteNumber, const std::string& projectCode,
                                 const std::string& financialYear, const std::string& financialPeriod);
std::vector<ValueKey> WeekKeys(const std::string& quoteNumber, const std::string& projectCode, orlan::Date weekEndDate);

// One of the four agreed-charge item kinds and where its rows go.
struct AgreedChargeKind {
    const char* code;        // "PP", "SE", "SW", "MI"
    const char* word;        // in work and value columns: "Product"
    const char* totalsWord;  // in the running totals: "Products"
    const char* workTable;
    const char* prefix;  // of the work table's logon columns
    const char* buildStep;
    const char* buildText;
    const char* gstStep;
    const char* gstText;
};
extern const AgreedChargeKind kProducts;
extern const AgreedChargeKind kServices;
extern const AgreedChargeKind kSoftware;
extern const AgreedChargeKind kMisc;
// The kind of an item-type code compared exactly; nullptr for any other code.
const AgreedChargeKind* KindOfCode(std::string_view code);

// A recordset closed through the shared module when the scope ends.
class ClosedAtEnd {
public:
    explicit ClosedAtEnd(orlan::data::RecordsetPtr& recordset) : recordset_(recordset) {}
    ~ClosedAtEnd() { OrlanShared::modDataAccessHandler::CloseRecordset(ThisComponent(), recordset_); }
    ClosedAtEnd(const ClosedAtEnd&) = delete;
    ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

private:
    orlan::data::RecordsetPtr& recordset_;
};

// Whether a recordset that was opened holds no row.
inline bool HasNoRows(const orlan::data::RecordsetPtr& recordset) {
    return !recordset || (recordset->IsBOF() && recordset->IsEOF());
}

}  // namespace SalesDesk::reconcile
