// The summary lines of each pro forma invoice: every item of an
// agreed-charge invoice on a line of its own; the items of any other
// invoice folded by the key of their detail level; and each item row
// stamped with the line it went into.
#include <algorithm>
#include <iterator>
#include <utility>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "FieldReads.h"
#include "Generation.h"
#include "OrlanShared/LinePages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "orlan/data/SqlText.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using namespace OrlanShared;
using orlan::Variant;
using support::Bound;
using support::BoundDay;
using support::Statement;

namespace {

constexpr const char* kItemTable = "wkInvoiceGenerateItemDetail";

// The item columns a new line copies, by their own names after the prefix, in the order they are written.
constexpr const char* kCopiedColumns[] = {
    "ItemType", "ProjectCode", "ProjectDescription", "ServiceID", "ServiceDescription", "ProductCode",
    "ProductDescription", "PurchaseProductCode", "PurchaseProductDescription", "ItemDescription", "EmployeeNumber",
    "EmployeeName", "ItemDate", "ItemUnit", "ItemQuantity", "ItemPrice", "ItemPriceIncludingTax", "ItemDiscRate",
    "ItemDiscAmount", "ItemDiscAmountIncludingTax", "ItemTaxableCost", "ItemTaxCode", "ItemTaxRate",
    "ItemTaxAmount", "ItemNettAmount", "ItemGrossAmount", "ItemDiscountedAmount", "TXCItemPrice",
    "TXCItemPriceIncludingTax", "TXCItemDiscAmount", "TXCItemDiscAmountIncludingTax", "TXCItemTaxableCost",
    "TXCItemTaxAmount", "TXCItemNettAmount", "TXCItemGrossAmount", "TXCItemDiscountedAmount", "Narrative",
    "SerialNumber", "TaxCollectedGeneralLedgerCode", "IncomeGeneralLedgerCode", "DiscountGeneralLedgerCode",
    "ServiceDetailLevelID", "ServiceDetailPrintOptionID", "InvoiceDetailLevelID", "InvoiceDetailPrintOptionID",
    "RequestNumber", "RequestTitle", "TimesheetUniqueID"};

// The columns a line is found by.
constexpr const char* kKeyColumns[] = {"wigsProjectCode",    "wigsRequestNumber", "wigsServiceID",
                                       "wigsEmployeeNumber", "wigsItemDate",      "wigsItemTaxCode",
                                       "wigsTimesheetUniqueID"};

// The columns a later item adds to its line: the line's, and the item's of each.
constexpr const char* kSummedColumns[] = {
    "wigsItemQuantity",      "wigsItemTaxAmount",        "wigsItemNettAmount",
    "wigsItemGrossAmount",   "wigsItemDiscountedAmount", "wigsTXCItemTaxAmount",
    "wigsTXCItemNettAmount", "wigsTXCItemGrossAmount",   "wigsTXCItemDiscountedAmount"};
constexpr const char* kSummedItemColumns[] = {
    "wigiItemQuantity",      "wigiItemTaxAmount",        "wigiItemNettAmount",
    "wigiItemGrossAmount",   "wigiItemDiscountedAmount", "wigiTXCItemTaxAmount",
    "wigiTXCItemNettAmount", "wigiTXCItemGrossAmount",   "wigiTXCItemDiscountedAmount"};
static_assert(std::size(kSummedColumns) == std::size(kSummedItemColumns));

// Begins a new line of the header, a copy of the item, numbered after the header's last line.
void CopyItemToNewLine(orlan::data::Recordset& line, orlan::data::Recordset& item, std::int32_t number) {
    line.AddNew();
    line["wigsSystemUserID"] = item["wigiSystemUserID"].Value();
    line["wigsSystemPID"] = item["wigiSystemPID"].Value();
    line["wigsSequenceNumber"] = item["wigiSequenceNumber"].Value();
    line["wigsSequenceItemNumber"] = number;
    for (const char* column : kCopiedColumns)
        line[std::string("wigs") + column] = item[std::string("wigi") + column].Value();
    if (IsPlaceholder(line["wigsServiceID"].Value())) line["wigsServiceDescription"] = Variant::Null();
    if (IsPlaceholder(line["wigsEmployeeNumber"].Value())) line["wigsEmployeeName"] = Variant::Null();
}

// A sum that carries a Null through.
Variant Sum(const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return Variant::Null();
    return orlan::CDbl(a) + orlan::CDbl(b);
}

constexpr const char* kEmptyLines = "SELECT wkInvoiceGenerateItemSummary.* FROM wkInvoiceGenerateItemSummary WHERE 1 = 0;";

void OpenEmptyLines(support::ScopedRecordset& lines, Statement& statement) {
    lines.Close();
    statement = {kEmptyLines, {}};
    modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), statement.sql, lines.Ptr());
}

// The table a summary line's key condition names, and the start of its column names.
constexpr std::string_view kSummaryColumns = "wkInvoiceGenerateItemSummary.wigs";

// Adds a key condition on the summary line's column: equal to the item's
// value, or Null like it. Written into the statement in place: a fold asks
// it of every item.
void AddKeyCondition(Statement& statement, std::string_view column, Variant value) {
    statement.sql.append(" AND ").append(kSummaryColumns).append(column);
    if (value.IsNull()) {
        statement.sql += " IS NULL";
        return;
    }
    statement.sql += " = ?";
    statement.parameters.push_back(std::move(value));
}

// A pair of detail levels: the master rows' columns, and the work tables' copies of them.
struct LevelColumns {
    const char* level;
    const char* printOption;
    const char* itemLevel;
    const char* headerLevel;
    const char* itemPrintOption;
};
constexpr LevelColumns kServiceLevelColumns{"ServiceDetailLevelID", "ServiceDetailPrintOptionID",
                                            "wigiServiceDetailLevelID", "wighServiceDetailLevelID",
                                            "wigiServiceDetailPrintOptionID"};
constexpr LevelColumns kInvoiceLevelColumns{"InvoiceDetailLevelID", "InvoiceDetailPrintOptionID",
                                            "wigiInvoiceDetailLevelID", "wighInvoiceDetailLevelID",
                                            "wigiInvoiceDetailPrintOptionID"};

}  // namespace

bool Generation::CreateInvoiceSummary() {
    Component& component = ThisComponent();
    support::ScopedRecordset headers(component);
    support::ScopedRecordset items(component);
    bool done = true;
    try {
        mstatement = "SELECT * FROM wkInvoiceGenerateHeader WHERE " + support::LogonCondition("wigh") +
                     " ORDER BY wighSequenceNumber";
        if (mobjProgressBar) {
            headers.OpenReadOnly(mstatement);
            if (headers.Empty()) return true;
            DisplayProgress(messages::kGeneratingInvoiceSummary);
            mobjProgressBar->pInitialiseProgressBar(&*headers, 0);
            headers.Close();
        }
        headers.OpenReadOnly(mstatement);
        const bool agreedCharge = IsAgreedChargeRun();
        for (; !headers->IsEOF(); headers->MoveNext()) {
            orlan::ui::DoEvents();
            orlan::data::Recordset& header = *headers;
            // The header's items a page at a time: an invoice may hold every line of the run.
            OrlanShared::support::LinePages itemPages;
            itemPages.Open(component,
                           {kItemTable, "wigiSequenceItemNumber",
                            support::LogonCondition("wigi") + " AND wigiSequenceNumber = " +
                                Bound(orlan::CLng(header["wighSequenceNumber"].Value())),
                            {{std::string(kItemTable) + ".wigiSequenceItemNumber"}}, {}, orlan::data::adLockReadOnly},
                           items.Ptr(), mstatement);
            // A header without items was told when its group ended; the pass goes on with the next.
            std::int32_t lastLine = 0;
            mItemSummaryLinks.clear();
            for (; !items->IsEOF(); itemPages.MoveNext(items.Ptr(), mstatement)) {
                const bool folded = agreedCharge ? UpdateGenerateItemSummaryAC(*items, lastLine)
                                                 : UpdateGenerateItemSummaryTM(header, *items, lastLine);
                if (!folded) done = false;
                if (!UpdateGenerateItemDetail(*items, folded ? mlngSummarySequenceItemNumber : 0)) done = false;
            }
            items.Close();
            // The header's lines are written, and let go; then its items are linked to them.
            if (!FlushSummaryLines()) done = false;
            if (!WriteItemSummaryLinks()) done = false;
            Checkpoint();
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        }
        return done;
    } catch (...) {
        ReportFailure("-010", messages::kErrorCreatingSummary);
        FlushSummaryLines();
        WriteItemSummaryLinks();
        return false;
    }
}

bool Generation::FlushSummaryLines() {
    const bool written = mSummaryLines.Flush([this] { ReportFailure("-011", messages::kErrorUpdatingSummary); });
    mSummaryLines.Clear();
    return written;
}

bool Generation::UpdateGenerateItemSummaryAC(orlan::data::Recordset& item, std::int32_t& lastLine) {
    support::ScopedRecordset lines(ThisComponent());
    try {
        OpenEmptyLines(lines, mstatement);
        CopyItemToNewLine(*lines, item, lastLine + 1);
        lines->Update();
        mlngSummarySequenceItemNumber = ++lastLine;
        return true;
    } catch (...) {
        ReportFailure("-012", messages::kErrorUpdatingSummary);
        if (lines.Ptr()) {
            lines->CancelPendingEdit();
        }
        return false;
    }
}

bool Generation::UpdateGenerateItemSummaryTM(orlan::data::Recordset& header, orlan::data::Recordset& item,
                                             std::int32_t& lastLine) {
    orlan::data::RecordsetPtr lines;
    std::vector<bool> keyHeld;  // whether each key column of a line joined had a value
    try {
        const bool byService =
            mlngServiceDetailLevel == static_cast<std::int32_t>(ServiceDetailLevel::ByServiceDetailLevelID);
        const bool fromItem = !modStringHandler::IsNullOrEmpty(header["wighServiceProjectCode"].Value());
        // The item's levels are its project's, the header's its customer's.
        const LevelColumns& columns = byService ? kServiceLevelColumns : kInvoiceLevelColumns;
        const orlan::Variant& project = mSummaryItemFields(item, "wigiProjectCode").Value();
        const std::int32_t level =
            fromItem ? ProjectSetting(mSummaryItemFields(item, columns.itemLevel).Value(), project, columns.level,
                                      messages::kDetailLevelValues)
                     : CustomerSetting(header[columns.headerLevel].Value(), header["wighCustomerCode"].Value(),
                                       columns.level, messages::kDetailLevelValues);
        const std::int32_t printOption = ProjectSetting(mSummaryItemFields(item, columns.itemPrintOption).Value(),
                                                        project, columns.printOption, messages::kPrintOptionValues);
        const std::optional<SummaryLineKey> key = ItemSummaryKey(header, item, level);
        if (!key)
            orlan::Raise(orlan::err::NoCurrentRecord, "The summary line of the item has no key: the pro forma "
                                                      "header or the item is not on a row.");
        // Many items fold into one line: each line is read once for the header.
        lines = mSummaryLines.Find(key->held, [&key] { return SummaryLineStatement(*key); }, mstatement);
        Statement found;
        orlan::data::Recordset* line = &*lines;
        const auto field = [this, line](const char* column) -> orlan::data::Field& {
            return mSummaryLineFields(*line, column);
        };
        const bool adding = line->IsEOF();
        std::int32_t number;
        if (adding) {
            // The key's statement found no line: its empty recordset takes the new one.
            found = std::exchange(mstatement, Statement{kEmptyLines, {}});
            number = lastLine + 1;
            CopyItemToNewLine(*line, item, number);
        } else {
            // The line gathers the header's items and is written when the
            // header is done: the sums, which read the item, are worked out
            // before the line changes, so that a failing item leaves the
            // items before it.
            number = orlan::CLng(field("wigsSequenceItemNumber").Value());
            Variant sums[std::size(kSummedColumns)];
            for (std::size_t i = 0; i < std::size(kSummedColumns); ++i)
                sums[i] =
                    Sum(field(kSummedColumns[i]).Value(), mSummaryItemFields(item, kSummedItemColumns[i]).Value());
            for (const char* column : kKeyColumns) keyHeld.push_back(!field(column).Value().IsNull());
            field("wigsItemDescription") = Variant::Null();
            for (std::size_t i = 0; i < std::size(kSummedColumns); ++i) field(kSummedColumns[i]) = sums[i];
            const Variant& quantity = field("wigsItemQuantity").Value();
            const double q = quantity.IsNull() ? 0 : orlan::CDbl(quantity);
            auto per = [&](const char* amount) -> Variant {
                const Variant& value = field(amount).Value();
                if (q == 0) return 0.0;
                return value.IsNull() ? Variant::Null() : Variant(orlan::CDbl(value) / q);
            };
            field("wigsItemPrice") = per("wigsItemGrossAmount");
            field("wigsItemPriceIncludingTax") = per("wigsItemNettAmount");
            field("wigsTXCItemPrice") = per("wigsTXCItemGrossAmount");
            field("wigsTXCItemPriceIncludingTax") = per("wigsTXCItemNettAmount");
        }
        SetItemSummaryLevelFields(*line, level);
        SetItemSummaryDescription(*line, item, level, printOption);
        if (adding) {
            line->Update();
            mSummaryLines.Hold(key->held, found, lines);
        } else {
            // An item of a coarser level cleared key columns of the line it
            // joined: written now, and found again through the database.
            for (std::size_t i = 0; i < keyHeld.size(); ++i) {
                if (!keyHeld[i] || !field(kKeyColumns[i]).Value().IsNull()) continue;
                line->Update();
                mSummaryLines.Forget(lines);
                break;
            }
        }
        if (number > lastLine) lastLine = number;
        mlngSummarySequenceItemNumber = number;
        return true;
    } catch (...) {
        ReportFailure("-011", messages::kErrorUpdatingSummary);
        // Only a line being added is given up: a held line keeps the items before.
        if (lines && lines->EditMode() == orlan::data::adEditAdd) lines->CancelPendingEdit();
        return false;
    }
}

bool Generation::UpdateGenerateItemDetail(orlan::data::Recordset& item, std::int32_t summaryNumber) {
    try {
        mItemSummaryLinks[orlan::CLng(mSummaryItemFields(item, "wigiSequenceItemNumber").Value())] = summaryNumber;
        return true;
    } catch (...) {
        ReportFailure("-013", messages::kErrorUpdatingItemDetail);
        return false;
    }
}

bool Generation::WriteItemSummaryLinks() {
    // The header's items are linked by one statement, each item taking its
    // line from an array indexed by the number the table gave it: a statement
    // a line found its items among all the table's rows once for every line.
    // In the array an item whose fold failed is -1 (linked to no line), and a
    // number that is not the header's item 0 (left as it is).
    constexpr std::int32_t kNoLine = -1;
    std::vector<std::map<std::int32_t, std::int32_t>> spans;
    for (const auto& [item, summaryNumber] : mItemSummaryLinks) {
        if (spans.empty() || !FitsOneArray(spans.back().begin()->first, item, spans.back().size() + 1))
            spans.emplace_back();
        spans.back().emplace(item, summaryNumber == 0 ? kNoLine : summaryNumber);
    }
    mItemSummaryLinks.clear();
    Component& component = ThisComponent();
    std::vector<orlan::data::Statement> links;
    bool written = true;
    std::vector<long> changed;
    try {
        // A connection lost on the way (its session ended) is closed: it has no dialect to write in.
        const std::string lineOf =
            orlan::data::SqlIntegerArrayElement(component.connection->Dialect(), "?", "wigiSequenceItemNumber");
        for (const auto& lineOfItem : spans) {
            const Variant lines(NumbersByRow(lineOfItem));
            links.push_back({"UPDATE wkInvoiceGenerateItemDetail SET wigiSummarySequenceItemNumber = NULLIF(" +
                                 lineOf + ", " + std::to_string(kNoLine) +
                                 ") WHERE wigiSequenceItemNumber BETWEEN ? AND ? AND " + lineOf + " <> 0",
                             {lines, lineOfItem.begin()->first, lineOfItem.rbegin()->first, lines}});
        }
        changed = ExecuteEachGoingOn(*component.connection, links, [&](std::size_t failed) {
            mstatement = links[failed];
            ReportFailure("-013", messages::kErrorUpdatingItemDetail);
            written = false;
        });
    } catch (...) {
        ReportFailure("-013", messages::kErrorUpdatingItemDetail);
        return false;
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::size_t items = spans[i].size();
        if (changed[i] < 0 || changed[i] == static_cast<long>(items)) continue;
        mstatement = links[i];
        try {
            orlan::Raise(orlan::err::NoCurrentRecord, "Of the " + std::to_string(items) +
                                                          " items linked to the invoice's summary lines, " +
                                                          std::to_string(changed[i]) +
                                                          " are in the item detail workfile.");
        } catch (...) {
            ReportFailure("-013", messages::kErrorUpdatingItemDetail);
            written = false;
        }
    }
    return written;
}

std::optional<Generation::SummaryLineKey> Generation::ItemSummaryKey(orlan::data::Recordset& header,
                                                                    orlan::data::Recordset& item,
                                                                    std::int32_t level) const {
    // Without a current header and item there is no key: the caller reports
    // the item it could not fold.
    const auto onRow = [](const orlan::data::Recordset& rows) {
        return rows.State() == orlan::data::adStateOpen && !rows.IsBOF() && !rows.IsEOF();
    };
    if (!onRow(header) || !onRow(item)) return std::nullopt;
    const bool outside = level < 1 || level > 12;
    const int family = outside ? 3 : (level - 1) / 3;  // nothing, service, request, request and service
    const int depth = outside ? 2 : (level - 1) % 3;   // alone, employee, employee and date
    const bool request = outside || family >= 2;
    const bool service = outside || family == 1 || family == 3;
    const bool employee = outside || depth >= 1;
    const bool date = outside || depth == 2;
    SummaryLineKey key;
    key.header = orlan::CLng(header["wighSequenceNumber"].Value());
    HeldRows::AddKeyPart(key.held, std::to_string(key.header));
    // The item's column of the same name after its prefix, as the line's key holds it.
    const auto add = [this, &item, &key](const char* column, auto&& asKept) {
        const Variant& value = mSummaryItemFields(item, column).Value();
        key.columns.emplace_back(column + 4, value.IsNull() ? value : asKept(value));
        // The column's name goes in the key too: the level picks which columns there are.
        HeldRows::AddKeyPart(key.held, column);
        if (value.IsNull()) HeldRows::AddNullKeyPart(key.held);
        else HeldRows::AddKeyPart(key.held, orlan::CStr(key.columns.back().second));
    };
    const auto text = [](const Variant& value) { return Variant(orlan::CStr(value)); };
    add("wigiProjectCode", text);
    if (request) add("wigiRequestNumber", text);
    if (service) add("wigiServiceID", text);
    if (employee) add("wigiEmployeeNumber", text);
    if (date) add("wigiItemDate", [](const Variant& day) { return Variant(orlan::CDate(day).DatePart()); });
    add("wigiItemTaxCode", text);
    if (outside) add("wigiTimesheetUniqueID", [](const Variant& unique) { return Variant(orlan::CLng(unique)); });
    return key;
}

Statement Generation::SummaryLineStatement(const SummaryLineKey& key) {
    Statement statement = "SELECT * FROM wkInvoiceGenerateItemSummary WHERE " +
                          support::LogonCondition("wkInvoiceGenerateItemSummary.wigs") +
                          " AND wkInvoiceGenerateItemSummary.wigsSequenceNumber = " + Bound(key.header);
    for (const auto& [column, value] : key.columns) AddKeyCondition(statement, column, value);
    statement += " ORDER BY wkInvoiceGenerateItemSummary.wigsSequenceItemNumber";
    return statement;
}

void Generation::SetItemSummaryLevelFields(orlan::data::Recordset& summary, std::int32_t level) {
    if (level < 1 || level > 13) return;
    const int family = level == 13 ? 3 : (level - 1) / 3;
    const int depth = level == 13 ? 2 : (level - 1) % 3;
    const bool keepService = family == 1 || family == 3;
    const bool keepEmployee = depth >= 1;
    const bool keepDate = depth == 2;
    const bool keepRequest = family >= 2;
    const bool keepTimesheet = level == 13;
    const std::pair<const char*, bool> columns[] = {
        {"wigsServiceID", keepService},      {"wigsServiceDescription", keepService},
        {"wigsEmployeeNumber", keepEmployee}, {"wigsEmployeeName", keepEmployee},
        {"wigsItemDate", keepDate},           {"wigsRequestNumber", keepRequest},
        {"wigsTimesheetUniqueID", keepTimesheet},
    };
    for (const auto& [column, keep] : columns) {
        if (keep) continue;
        try {
            mSummaryLineFields(summary, column) = Variant::Null();
        } catch (...) {
            // The line keeps the value; the next column is still cleared.
            orlan::ui::WriteCaughtFailure(std::string("BillingEngine: the summary column ") + column +
                                          " could not be cleared");
        }
    }
}

void Generation::SetItemSummaryDescription(orlan::data::Recordset& summary, orlan::data::Recordset& item,
                                           std::int32_t level, std::int32_t printOption) {
    enum Source { P, S, R, Own };
    std::vector<Source> chain;
    if (level >= 1 && level <= 3) chain = {P};
    else if (level >= 4 && level <= 12 && printOption == 1) chain = {P};
    else if (printOption == 2 && ((level >= 4 && level <= 6) || (level >= 10 && level <= 12))) chain = {S, P};
    else if (printOption == 3 && level >= 7 && level <= 9) chain = {R, P};
    else if (printOption == 3 && level >= 10 && level <= 12) chain = {R, S, P};
    else if (printOption == 4 && (level == 6 || level == 12 || level == 13)) chain = {Own, S, P};
    if (chain.empty()) return;
    auto value = [this, &item](Source source) -> Variant {
        const char* column = source == P ? "wigiProjectDescription" : source == S ? "wigiServiceDescription"
                                                                                  : "wigiRequestTitle";
        return mSummaryItemFields(item, column).Value();
    };
    try {
        orlan::data::Field& description = mSummaryLineFields(summary, "wigsItemDescription");
        std::size_t next = 0;
        if (chain[0] != Own) description = value(chain[next]);
        ++next;
        for (; next < chain.size(); ++next) {
            if (!modStringHandler::IsNullOrEmpty(description.Value())) return;
            description = value(chain[next]);
        }
    } catch (...) {
        // The line keeps its description.
        orlan::ui::WriteCaughtFailure("BillingEngine: a summary line's description could not be written");
    }
}

}  // namespace BillingEngine::proforma
