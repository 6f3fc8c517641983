// The pro forma grouping rule: one list of columns gives the walk's order
// and the key that parts its lines into invoices.
#include "InvoiceGrouping.h"

#include "orlan/data/SqlText.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

namespace {

using Kind = GroupingColumn::Kind;

const KeyValue kNoValue;

}  // namespace

bool IsRequestLine(const orlan::Variant& workType) {
    return !workType.IsNull() && orlan::CLng(workType) == kRequestWork;
}

InvoiceGrouping InvoiceGroupingOf(std::int32_t setting) {
    if (setting < 1 || setting > 5) return InvoiceGrouping::Unordered;
    return static_cast<InvoiceGrouping>(setting);
}

std::vector<GroupingColumn> GroupingColumns(const GroupingRule& rule) {
    const bool grouped = rule.grouping != InvoiceGrouping::Unordered;
    std::vector<GroupingColumn> columns = {
        {"CustomerCode", Kind::Text, grouped},
        {"IsCustomerObtainedFromOrderCustomer", Kind::Flag, true},
        {"CustomerQuoteCurrencyCode", Kind::Text, true},
        // Sorted by even when it parts nothing, so that a run's invoices come in the same order either way.
        {"GLCodeGroupID", Kind::Number, rule.glCodesMandatory},
    };
    const GroupingColumn project{"ProjectCode", Kind::Text, true};
    const GroupingColumn quote[] = {{"CustomerQuoteNumber", Kind::Text, true},
                                    {"QuoteItemACItemNumber", Kind::Number, false},
                                    {"QuoteBillingScheduleACItemNumber", Kind::Number, false}};
    switch (rule.grouping) {
    case InvoiceGrouping::ByCustomerAndProject: columns.push_back(project); break;
    case InvoiceGrouping::ByCustomerQuoteAndProject: columns.push_back(project); [[fallthrough]];
    case InvoiceGrouping::ByCustomerAndQuote: columns.insert(columns.end(), std::begin(quote), std::end(quote)); break;
    case InvoiceGrouping::ByCustomerAndRequest:
        columns.push_back({"Work Type", Kind::Number, false});
        columns.push_back({"Work Id", Kind::RequestNumber, true});
        break;
    case InvoiceGrouping::ByCustomer:
    case InvoiceGrouping::Unordered: break;
    }
    // The tax terms sort after the day: lines that alternate by day give one invoice per run of equal terms.
    columns.push_back({"Date", Kind::Date, false});
    if (rule.gstTaxSystem) {
        columns.push_back({"ZeroRatedGSTFree", Kind::Flag, true});
    } else {
        columns.push_back({"SalesTaxExempt", Kind::Flag, true});
        columns.push_back({"SalesTaxNumber", Kind::Text, true});
    }
    columns.push_back({"SettlementCode", Kind::Text, false});
    columns.push_back({"CustomerPONumber", Kind::Text, false});
    // Equal keys keep the order the lines were gathered in.
    columns.push_back({"ItemNumber", Kind::Number, false});
    return columns;
}

std::vector<orlan::data::SqlSortKey> GroupingSortKeys(const GroupingRule& rule, orlan::data::SqlDialect dialect) {
    std::vector<orlan::data::SqlSortKey> keys;
    if (rule.grouping == InvoiceGrouping::Unordered) return keys;
    for (const GroupingColumn& column : GroupingColumns(rule)) {
        const std::string name = column.name;
        const std::string qualified =
            "wkCustomerServiceReport." + (name.find(' ') == std::string::npos ? name : "\"" + name + "\"");
        const bool textKey = column.kind == Kind::Text || column.kind == Kind::RequestNumber;
        // The last column is the line's number, never Null; texts sort as they compare, without regard to case.
        keys.push_back({textKey ? orlan::data::SqlCaseBlindSortKey(dialect, qualified) : qualified,
                        name != "ItemNumber"});
    }
    return keys;
}

const KeyValue& GroupingKey::operator[](std::string_view column) const {
    for (const auto& [name, value] : values)
        if (column == name) return value;
    return kNoValue;
}

bool GroupingKey::Flag(std::string_view column) const {
    const bool* flag = std::get_if<bool>(&(*this)[column]);
    return flag && *flag;
}

std::string GroupingKey::Unreadable() const {
    for (const auto& [name, value] : values)
        if (const auto* unreadable = std::get_if<UnreadableKeyValue>(&value))
            return std::string(name) + ": " + unreadable->description;
    return {};
}

GroupingKey LineGroupingKey(const GroupingRule& rule, const LineField& field) {
    GroupingKey key;
    for (const GroupingColumn& column : GroupingColumns(rule)) {
        if (!column.partsInvoices) continue;
        KeyValue value;
        try {
            const orlan::Variant& read = field(column.name);
            if (read.IsNull()) {
            } else if (column.kind == Kind::Flag) {
                value = orlan::CBool(read);
            } else if (column.kind == Kind::Number) {
                value = orlan::CLng(read);
            } else if (column.kind == Kind::RequestNumber) {
                if (IsRequestLine(field("Work Type"))) value = orlan::CStr(read);
            } else {
                value = orlan::CStr(read);
            }
        } catch (const std::exception& failure) {
            value = UnreadableKeyValue{failure.what()};
        } catch (...) {
            value = UnreadableKeyValue{"the value could not be read"};
        }
        key.values.emplace_back(column.name, std::move(value));
    }
    return key;
}

GroupingKey StartingGroupingKey(const GroupingRule& rule) {
    GroupingKey key;
    for (const GroupingColumn& column : GroupingColumns(rule)) {
        if (!column.partsInvoices) continue;
        KeyValue value;
        if (column.kind == Kind::Flag) value = false;
        else if (column.kind == Kind::Number) value = std::int32_t{0};
        else value = std::string();
        key.values.emplace_back(column.name, std::move(value));
    }
    return key;
}

bool StartsNewInvoice(const GroupingKey& group, const GroupingKey& line) {
    for (const auto& [name, value] : line.values) {
        if (std::holds_alternative<std::monostate>(value)) continue;
        if (std::holds_alternative<UnreadableKeyValue>(value) || value != group[name]) return true;
    }
    return false;
}

GroupingKey GroupStartedBy(const GroupingKey& previous, const GroupingKey& line) {
    GroupingKey key;
    for (const auto& [name, value] : line.values) {
        const bool lacking = std::holds_alternative<std::monostate>(value) ||
                             std::holds_alternative<UnreadableKeyValue>(value);
        key.values.emplace_back(name, lacking ? previous[name] : value);
    }
    return key;
}

}  // namespace BillingEngine::proforma
