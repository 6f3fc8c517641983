#pragma once

// The rule that gathers a generation's work lines into pro forma invoices.
// The walk reads the lines in the order of the rule's columns and starts a
// new invoice at the first line whose grouping key differs from its group's.
// It compares each line only with the group before it, so the order is right
// only if it brings every group's lines together: the order and the key are
// both made from the one list of columns that GroupingColumns gives.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orlan/data/DataTypes.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/value/Variant.h"

namespace BillingEngine::proforma {

// The work type of a line that bills a request: its work id is the request's number.
inline constexpr std::int32_t kRequestWork = 3;
bool IsRequestLine(const orlan::Variant& workType);

// What a new invoice begins on: the run's or the menu's "generate invoice on new" setting.
enum class InvoiceGrouping : std::int32_t {
    // Any other setting: the lines come in no defined order, and only the
    // terms that every invoice keeps to one value part them.
    Unordered = 0,
    ByCustomer = 1,
    ByCustomerAndProject = 2,
    ByCustomerAndQuote = 3,
    ByCustomerQuoteAndProject = 4,
    ByCustomerAndRequest = 5,
};
InvoiceGrouping InvoiceGroupingOf(std::int32_t setting);

struct GroupingRule {
    InvoiceGrouping grouping = InvoiceGrouping::Unordered;
    // The tax system is "GST": zero rating parts invoices, not the sales tax exemption and number.
    bool gstTaxSystem = false;
    bool glCodesMandatory = false;
};

// One column of the walk's order; a column that parts invoices is also one value of the grouping key.
struct GroupingColumn {
    enum class Kind {
        Text,
        Flag,
        Number,
        Date,
        // A text that has a value only on a request line (work type 3): the request's number.
        RequestNumber,
    };
    const char* name;  // as wkCustomerServiceReport spells it
    Kind kind;
    // A line whose value differs from its group's starts a new invoice.
    bool partsInvoices;
};

// The rule's columns in the walk's order, the line's own number last.
std::vector<GroupingColumn> GroupingColumns(const GroupingRule& rule);
// The walk's sort keys, made from GroupingColumns; none for Unordered.
std::vector<orlan::data::SqlSortKey> GroupingSortKeys(const GroupingRule& rule, orlan::data::SqlDialect dialect);

// One value of a grouping key. None where the line's column is Null, which
// never parts a group; Unreadable where it could not be converted, which does.
struct UnreadableKeyValue {
    std::string description;
    bool operator==(const UnreadableKeyValue&) const = default;
};
using KeyValue = std::variant<std::monostate, std::string, bool, std::int32_t, UnreadableKeyValue>;

// The values of the rule's columns that part invoices, in the rule's order.
struct GroupingKey {
    std::vector<std::pair<const char*, KeyValue>> values;
    // The value of a column; none when the rule does not group by it.
    const KeyValue& operator[](std::string_view column) const;
    // Whether a flag column holds True.
    bool Flag(std::string_view column) const;
    // The first value that could not be read, told as "column: description"; empty when all could.
    std::string Unreadable() const;
};

// A line's grouping key; `field` gives the line's value of a column by its name.
using LineField = std::function<const orlan::Variant&(const char* column)>;
GroupingKey LineGroupingKey(const GroupingRule& rule, const LineField& field);
// The key a walk starts from: every value an empty text, False or 0.
GroupingKey StartingGroupingKey(const GroupingRule& rule);
// A line starts a new invoice when one of its values differs from its
// group's (texts exactly, letter case included); a value it lacks never does.
bool StartsNewInvoice(const GroupingKey& group, const GroupingKey& line);
// The key of a group that starts on the line: the line's values, and the
// group before's where the line lacks one (a request number, on a line that
// is not a request line, carries over).
GroupingKey GroupStartedBy(const GroupingKey& previous, const GroupingKey& line);

}  // namespace BillingEngine::proforma
