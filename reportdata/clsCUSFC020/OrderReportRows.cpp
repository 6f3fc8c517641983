// The order value report's rows: a quote's order row and project rows,
// filled in memory from its source rows and written together, and the
// look-ups of total prior and quote amounts by the item-type criterion.
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC020.h"
#include "AnalyticsBuilder/messages.h"
#include "OrderReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace orderkeys = OrlanShared::modQuoteOrderProcessing::figures;
namespace ordermoney = OrlanShared::modQuoteOrderProcessing;
using OrlanShared::Component;
using OrlanShared::modStringHandler::NzDouble;
using OrlanShared::modStringHandler::NzString;
using orlan::Variant;
using orderreport::ItemKinds;
using orderreport::kOrderRowsTable;
using orderreport::kPeriodColumns;
using orderreport::kProjectRowsTable;
using orderreport::kUnallocated;
using orderreport::OrderRow;
using orderreport::ProjectRow;
using orderreport::QuoteWork;
using orderreport::ReportPass;
using orderreport::SourceAmount;

namespace {

// Writes a missing value as Null instead of 0. StoredAmount and StoredDouble turn it back into no
// value, so the difference survives between passes.
template <typename T>
Variant OrderValueOrNull(const std::optional<T>& value) {
    return value ? Variant(*value) : Variant::Null();
}

// Reads back what OrderValueOrNull wrote: Null means the column never had an amount, and a stored
// 0 stays a real zero.
std::optional<orlan::Currency> StoredAmount(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    return orlan::CCur(value);
}

std::optional<double> StoredDouble(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    return orlan::CDbl(value);
}

// The columns count from 1 and n from 0: n = 0 gives wkfbFinancialPeriodValue01 with two digits
// and wkgrDoubleField1 without. The fixed "0" yields two digits only up to column 9.
std::string OrderColumnName(const char* stem, std::size_t n, bool twoDigits) {
    const std::string number = std::to_string(n + 1);
    return std::string(stem) + (twoDigits ? "0" + number : number);
}

// Amounts without a project are stored under a single space. New rows and searches must both go
// through this function, or the unallocated row would not be found again and would be added twice.
std::string ProjectKeyOf(const std::string& projectCode) { return projectCode == kUnallocated ? " " : projectCode; }

}  // namespace

// Sets up a quote in memory, from its selection row if there is one and, on request, from the rows
// this logon has already stored for it. Loading them lets a later pass add to the earlier amounts
// instead of starting afresh.
QuoteWork clsCUSFC020::StartQuote(const std::string& quoteNumber, orlan::data::Recordset* selectionRow,
                                  bool loadStoredRows) {
    Component& component = ThisComponent();
    QuoteWork work;
    work.quoteNumber = quoteNumber;
    // Without a selection row the header fields keep their initial values.
    if (selectionRow) {
        orlan::data::Recordset& row = *selectionRow;
        work.reference = row["Reference"].Value();
        work.quoteDate = row["QuoteDate"].Value();
        work.description = row["QuoteDescription"].Value();
        work.customerCode = row["CustomerCode"].Value();
        work.customerName = row["Customer Name"].Value();
        work.isStageOpen = row["IsStageOpen"].Value();
        work.quoteOrderTypeID = row["QuoteOrderTypeID"].Value();
    }
    if (!loadStoredRows) return work;

    // Both reads below use the same three values in the same order: user, process and quote.
    const std::vector<Variant> keys{component.vstrSystemUserID, component.vlngPID, quoteNumber};
    mStatement = {std::string("SELECT * FROM ") + kOrderRowsTable +
                      " WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ? AND wkfbQuoteNumber = ?",
                  keys};
    support::ScopedRecordset orders(component);
    orders.OpenReadOnly(mStatement);
    if (!orders.Empty()) {
        OrderRow order;
        // The stored number is what makes WriteQuoteWork update this row instead of adding another
        // one. Header fields are not read back, because they are written only when a row is new.
        order.storedID = OrlanShared::modStringHandler::NzLong((*orders)["wkfbID"].Value());
        for (std::size_t n = 0; n < kPeriodColumns; ++n)
            order.columns[n] = StoredAmount((*orders)[OrderColumnName("wkfbFinancialPeriodValue", n, true)].Value());
        order.totalPrior = StoredDouble((*orders)["wkfbFinancialPeriodValuePTD"].Value());
        order.quoteAmount = StoredDouble((*orders)["wkfbFinancialPeriodValueYTD"].Value());
        work.order = order;
    }
    mStatement = {std::string("SELECT * FROM ") + kProjectRowsTable +
                      " WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ? AND wkgrKeyField1 = ?",
                  keys};
    support::ScopedRecordset projects(component);
    projects.OpenReadOnly(mStatement);
    // A quote has at most one order row in memory but may have many project rows, one for each
    // project key.
    for (; !projects->IsEOF(); projects->MoveNext()) {
        ProjectRow project;
        project.storedID = OrlanShared::modStringHandler::NzLong((*projects)["wkgrID"].Value());
        project.projectKey = NzString((*projects)["wkgrKeyField2"].Value());
        project.name = NzString((*projects)["wkgrKeyField1Name"].Value());
        for (std::size_t n = 0; n < kPeriodColumns; ++n)
            project.columns[n] = StoredAmount((*projects)[OrderColumnName("wkgrDoubleField", n, false)].Value());
        project.totalPrior = StoredDouble((*projects)["wkgrDoubleField7"].Value());
        work.projects.push_back(project);
    }
    return work;
}

// Books one source row on the quote's order row and, if amounts are reported by project, on its
// project row. An outstanding pass adds running amounts: a source of 202312 counts in that column
// and in all later ones.
void clsCUSFC020::AddSource(QuoteWork& work, const SourceAmount& source, const ReportPass& pass) {
    // This must come first: it makes sure that work.order holds a row, which the next lines use
    // without a test.
    AddWorkfileRecord(work, pass);
    const long long sourceKey = orderkeys::PeriodKey(source.financialYear, source.financialPeriod);
    orderreport::AddPeriodAmount(work.order->columns, mstrPeriodKeys, sourceKey, source.amount, pass.outstanding);
    // Marked even if the source's period matched no column, so a newly made row is still written.
    work.order->changed = true;
    if (!mCriteria->reportAmountByProject) return;
    // An index is returned, not a reference, because adding a project can move the whole vector.
    const std::size_t index = AddSubformWorkfileRecord(work, source.projectCode, source.projectTitle, pass);
    orderreport::AddPeriodAmount(work.projects[index].columns, mstrPeriodKeys, sourceKey, source.amount, pass.outstanding);
    work.projects[index].changed = true;
}

// Completes the total prior amounts once a quote's sources have all been added. Passes that do not
// include total prior need nothing here.
void clsCUSFC020::FinishQuote(QuoteWork& work, bool hadSources, const ReportPass& pass) {
    if (!pass.includeTotalPrior) return;
    // A quote without sources never went through AddSource, so its order row may not exist yet.
    // With sources, AddWorkfileRecord looks up the total prior when it makes the row.
    if (!hadSources) UpdateWorkfileRecord(work, pass);
    if (mCriteria->reportAmountByProject) UpdateSubformTotalPriorRecords(work, pass);
}

// Makes the order row the first time it is needed and does nothing when one exists, whether loaded
// or made earlier, so it can be called for every source row.
void clsCUSFC020::AddWorkfileRecord(QuoteWork& work, const ReportPass& pass) {
    if (work.order) return;
    OrderRow order;
    order.changed = true;
    // Unallocated amounts have no quote header to copy from. They are shown as an order, type 2,
    // and their reference, date and customer stay unset.
    if (work.quoteNumber == kUnallocated) {
        order.quoteOrderTypeID = 2;
        order.typeDescription = messages::kOrderTypeOrder;
    } else {
        order.reference = work.reference;
        order.quoteDate = work.quoteDate;
        order.title = work.description;
        order.customerCode = work.customerCode;
        order.customerName = work.customerName;
        // A stage flag that is Null or Empty counts as closed, which agrees with the COALESCE in
        // QuoteConditions.
        const bool open = !work.isStageOpen.IsNull() && !work.isStageOpen.IsEmpty() && orlan::CBool(work.isStageOpen);
        order.statusDescription = Variant(open ? messages::kOrderStatusOpen : messages::kOrderStatusClosed);
        order.quoteOrderTypeID = OrlanShared::modStringHandler::NzLong(work.quoteOrderTypeID);
        order.typeDescription = order.quoteOrderTypeID == 2 ? messages::kOrderTypeOrder : messages::kOrderTypeQuote;
    }
    work.order = order;
    // The pass decides where the prior amount comes from: the period values, which depend on the
    // tax basis, or the sales amounts, which are asked for without one. If total prior is not
    // included, the field stays without a value and is written as Null.
    if (pass.includeTotalPrior)
        work.order->totalPrior = pass.orderValue
                                     ? GetTotalPriorPeriodValue(work.quoteNumber, pass.pricesIncludeTax, false, "")
                                     : GetTotalPriorPeriodRevenue(work.quoteNumber, false, "");
    if (work.quoteNumber != kUnallocated)
        work.order->quoteAmount = GetQuoteOrderTotalValue(work.quoteNumber, pass.pricesIncludeTax);
}

// Sets the total prior and quote amount of the order row, making the row first if there is none.
// Unlike AddWorkfileRecord, it also changes a row that already exists.
void clsCUSFC020::UpdateWorkfileRecord(QuoteWork& work, const ReportPass& pass) {
    if (!work.order) {
        // A row of its own header only: the total prior and amount follow.
        ReportPass headerOnly = pass;
        headerOnly.includeTotalPrior = false;
        AddWorkfileRecord(work, headerOnly);
    }
    OrderRow& order = *work.order;
    order.changed = true;
    if (pass.orderValue) {
        order.totalPrior = GetTotalPriorPeriodValue(work.quoteNumber, pass.pricesIncludeTax, false, "");
    } else {
        const double prior = GetTotalPriorPeriodRevenue(work.quoteNumber, false, "");
        // An outstanding pass takes the prior sales off the total the row already has: 500 with
        // 120 of sales leaves 380. A row without a total starts from 0 and ends at -120. Calling
        // this twice in such a pass would subtract twice, whereas the other passes simply replace
        // the total.
        order.totalPrior = pass.outstanding ? order.totalPrior.value_or(0) - prior : prior;
    }
    if (work.quoteNumber != kUnallocated)
        order.quoteAmount = GetQuoteOrderTotalValue(work.quoteNumber, pass.pricesIncludeTax);
}

// Finds the row for a project, or adds one, and returns its position. An existing row keeps its
// name and total prior, so the title of the first source row seen for a project is the one that
// stays.
std::size_t clsCUSFC020::AddSubformWorkfileRecord(QuoteWork& work, const std::string& projectCode,
                                                  const std::string& projectTitle, const ReportPass& pass) {
    const std::string key = ProjectKeyOf(projectCode);
    // Codes that differ only in case share one row.
    for (std::size_t i = 0; i < work.projects.size(); ++i)
        if (orlan::EqualsNoCase(work.projects[i].projectKey, key)) return i;
    ProjectRow project;
    project.changed = true;
    project.projectKey = key;
    project.name = projectCode == kUnallocated ? messages::kOrderUnallocatedProject : projectTitle;
    // In an outstanding pass a new project row gets no total prior, so that field is written as
    // Null.
    if (pass.includeTotalPrior && !pass.outstanding)
        project.totalPrior = pass.orderValue
                                 ? GetTotalPriorPeriodValue(work.quoteNumber, pass.pricesIncludeTax, true, projectCode)
                                 : GetTotalPriorPeriodRevenue(work.quoteNumber, true, projectCode);
    work.projects.push_back(project);
    return work.projects.size() - 1;
}

// Adds rows for projects that have prior amounts but no row yet, so their totals are not missing
// from the report. Projects that already have a row are left as they are.
void clsCUSFC020::UpdateSubformTotalPriorRecords(QuoteWork& work, const ReportPass& pass) {
    // A copy: the look-ups below may read further rows.
    const std::vector<orderreport::PriorProject> priorProjects = LookUpPriorProjects(work.quoteNumber, pass.orderValue);
    for (const orderreport::PriorProject& prior : priorProjects) {
        const std::string key = ProjectKeyOf(prior.code);
        bool found = false;
        // Rows added earlier in this loop are searched as well, so a code that occurs twice in the
        // list still gives one row.
        for (const ProjectRow& project : work.projects)
            found = found || orlan::EqualsNoCase(project.projectKey, key);
        if (found) continue;
        ProjectRow project;
        project.changed = true;
        project.projectKey = key;
        project.name = prior.code == kUnallocated ? messages::kOrderUnallocatedProject : prior.title;
        // The last period column gets a real zero, while the other columns have no amount and are
        // written as Null.
        project.columns[kPeriodColumns - 1] = orlan::Currency();
        if (!pass.outstanding)
            project.totalPrior = pass.orderValue
                                     ? GetTotalPriorPeriodValue(work.quoteNumber, pass.pricesIncludeTax, true, prior.code)
                                     : GetTotalPriorPeriodRevenue(work.quoteNumber, true, prior.code);
        work.projects.push_back(project);
    }
}

// Total of the period values before the report. For the whole quote, callers pass byProject as
// false with a blank project code. An item type that covers no kind gives 0 without a look-up.
double clsCUSFC020::GetTotalPriorPeriodValue(const std::string& quoteNumber, bool pricesIncludeTax, bool byProject,
                                             const std::string& projectCode) {
    const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
    if (!kinds.Any()) return 0;
    return LookUpPriorValue(quoteNumber, pricesIncludeTax, byProject, projectCode).ToDouble();
}

double clsCUSFC020::GetTotalPriorPeriodRevenue(const std::string& quoteNumber, bool byProject,
                                               const std::string& projectCode) {
    const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
    // TM services are not tested by themselves, as KindsOf never sets them without services.
    if (!(kinds.products || kinds.software || kinds.misc || kinds.services)) return 0;
    return LookUpPriorRevenue(quoteNumber, byProject, projectCode).ToDouble();
}

// Adds up the amounts of one period value row that the item type covers, on one tax basis. With TM
// services 100, services 50 and products 30, "SE" gives 150, "PP" gives 30 and "!!" gives 180, if
// the other kinds are zero. An unknown code gives 0.
double clsCUSFC020::GetQuoteProjectPeriodValue(orlan::data::Recordset& valueRow, bool pricesIncludeTax) {
    const std::string tax = pricesIncludeTax ? "IncTax" : "ExTax";
    const auto amount = [&](const char* kind) {
        // The field name is put together from its parts: "Service" without tax reads
        // qppvServiceAmountExTax. The parts must match the columns tested in
        // BuildOrderPeriodValuesSQL.
        return NzDouble(valueRow[std::string("qppv") + kind + "Amount" + tax].Value());
    };
    const std::string& itemType = mCriteria->itemType;
    if (itemType == "!!")
        return amount("TMService") + amount("Service") + amount("Product") + amount("Software") + amount("Misc");
    if (itemType == "SE") return amount("TMService") + amount("Service");
    if (itemType == "SW") return amount("Software");
    if (itemType == "PP") return amount("Product");
    if (itemType == "MI") return amount("Misc");
    return 0;
}

// The quote's full amount for the chosen kinds, which ends up in the order row's YTD field. As
// with the prior totals, an item type without kinds gives 0 at once.
double clsCUSFC020::GetQuoteOrderTotalValue(const std::string& quoteNumber, bool pricesIncludeTax) {
    const ItemKinds kinds = orderreport::KindsOf(mCriteria->itemType);
    if (!kinds.Any()) return 0;
    return LookUpQuoteAmount(quoteNumber, pricesIncludeTax).ToDouble();
}

// Writes the changed order and project rows of one quote in a single transaction, so a failure
// cannot leave an order row without its projects. New rows go through the two member recordsets,
// which must be open by then; stored rows are opened one by one by their number.
void clsCUSFC020::WriteQuoteWork(QuoteWork& work) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    connection.BeginTrans();
    try {
        if (work.order && work.order->changed) {
            OrderRow& order = *work.order;
            // Declared outside the branch because target may point into it and is used until
            // Update.
            support::ScopedRecordset stored(component);
            orlan::data::Recordset* target = mrstForecastBillingsRow.get();
            if (order.storedID) {
                mStatement = {std::string("SELECT * FROM ") + kOrderRowsTable + " WHERE wkfbID = ?", {*order.storedID}};
                stored.OpenDynamic(mStatement);
                target = stored.Ptr().get();
            } else {
                target->AddNew();
                (*target)["wkfbSystemUserID"] = Variant(component.vstrSystemUserID);
                (*target)["wkfbSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
                (*target)["wkfbQuoteNumber"] = Variant(work.quoteNumber);
                // The unallocated row has no header, so these fields are not set for it. A stored
                // row skips this whole branch and keeps the header it was first given.
                if (work.quoteNumber != kUnallocated) {
                    (*target)["wkfbQuoteReference"] = order.reference;
                    (*target)["wkfbQuoteDate"] = order.quoteDate;
                    (*target)["wkfbProjectTitle"] = order.title;
                    (*target)["wkfbCustomerCode"] = order.customerCode;
                    (*target)["wkfbCustomerName"] = order.customerName;
                    (*target)["wkfbQuoteStatusDescription"] = order.statusDescription;
                }
                (*target)["wkfbQuoteOrderTypeID"] = Variant(static_cast<std::int32_t>(order.quoteOrderTypeID));
                (*target)["wkfbQuoteTypeDescription"] = Variant(order.typeDescription);
                (*target)["wkfbProjectCode"] = Variant(std::string());
            }
            // Amounts are written for new and stored rows alike. They replace the stored ones,
            // which is right because StartQuote loaded those into memory before anything was
            // added.
            for (std::size_t n = 0; n < kPeriodColumns; ++n)
                (*target)[OrderColumnName("wkfbFinancialPeriodValue", n, true)] = OrderValueOrNull(order.columns[n]);
            (*target)["wkfbFinancialPeriodValuePTD"] = OrderValueOrNull(order.totalPrior);
            (*target)["wkfbFinancialPeriodValueYTD"] = OrderValueOrNull(order.quoteAmount);
            target->Update();
            order.changed = false;
        }
        // Unchanged projects are skipped, so rows that were only loaded cost no write.
        for (ProjectRow& project : work.projects) {
            if (!project.changed) continue;
            support::ScopedRecordset stored(component);
            orlan::data::Recordset* target = mrstMappingRow.get();
            if (project.storedID) {
                mStatement = {std::string("SELECT * FROM ") + kProjectRowsTable + " WHERE wkgrID = ?",
                              {*project.storedID}};
                stored.OpenDynamic(mStatement);
                target = stored.Ptr().get();
            } else {
                target->AddNew();
                (*target)["wkgrSystemUserID"] = Variant(component.vstrSystemUserID);
                (*target)["wkgrSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
                (*target)["wkgrKeyField1"] = Variant(work.quoteNumber);
                (*target)["wkgrKeyField2"] = Variant(project.projectKey);
                (*target)["wkgrKeyField3"] = Variant(" ");
                (*target)["wkgrKeyField4"] = Variant(" ");
                (*target)["wkgrKeyField5"] = Variant(" ");
                (*target)["wkgrKeyField1Name"] = Variant(project.name);
            }
            for (std::size_t n = 0; n < kPeriodColumns; ++n)
                (*target)[OrderColumnName("wkgrDoubleField", n, false)] = OrderValueOrNull(project.columns[n]);
            (*target)["wkgrDoubleField7"] = OrderValueOrNull(project.totalPrior);
            target->Update();
            project.changed = false;
        }
        connection.CommitTrans();
    } catch (...) {
        // The member recordsets outlive this call. A half-filled new row must be cancelled, or it
        // would still be pending when the next quote is written.
        for (orlan::data::Recordset* open : {mrstForecastBillingsRow.get(), mrstMappingRow.get()})
            if (open && open->EditMode() != orlan::data::adEditNone) open->CancelUpdate();
        // Rolls back only while a transaction is still open, then passes the error on, so the
        // caller learns that nothing of this quote was kept.
        if (connection.TransactionLevel() > 0) connection.RollbackTrans();
        throw;
    }
}

}  // namespace AnalyticsBuilder
