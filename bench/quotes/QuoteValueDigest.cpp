/*
 * Boils the stored outcome of a reconciliation down to one 64-bit hash that can be compared
 * between back ends. DigestQuoteValues reads each table through SortedLines, which turns its rows
 * into text with Cell and sorts them, then feeds the table's name and lines to Hash, table after
 * table. The hash depends on the column list, the text form of a value and the order of the
 * tables, so changing one of these makes digests recorded earlier useless for comparison.
 */
#include "QuoteValueDigest.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SalesDesk/ValueTables.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::bench {
namespace {

// The header columns a reconciliation writes, after the keys.
constexpr const char* kHeaderColumns =
    "NoOfLineItems, QuoteAmount, DiscountAmount, TaxAmount, ChargeAmount, TXCQuoteAmount, TXCDiscountAmount, "
    "TXCTaxAmount, TXCChargeAmount, TMServiceAmountIncTax, TMServiceAmountExTax, TXCTMServiceAmountIncTax, "
    "TXCTMServiceAmountExTax, TMActualServiceAmountIncTax, TMActualServiceAmountExTax, TMActualServiceHours, "
    "TXCTMActualServiceAmountIncTax, TXCTMActualServiceAmountExTax, "
    "ServiceAmountIncTax, ServiceAmountExTax, ServiceOriginalSaleAmountIncTax, ServiceOriginalSaleAmountExTax, "
    "ServiceVariationSaleAmountIncTax, ServiceVariationSaleAmountExTax, TXCServiceAmountIncTax, TXCServiceAmountExTax, "
    "ProductAmountIncTax, ProductAmountExTax, ProductOriginalSaleAmountIncTax, ProductOriginalSaleAmountExTax, "
    "ProductVariationSaleAmountIncTax, ProductVariationSaleAmountExTax, TXCProductAmountIncTax, TXCProductAmountExTax, "
    "SoftwareAmountIncTax, SoftwareAmountExTax, SoftwareOriginalSaleAmountIncTax, SoftwareOriginalSaleAmountExTax, "
    "SoftwareVariationSaleAmountIncTax, SoftwareVariationSaleAmountExTax, TXCSoftwareAmountIncTax, "
    "TXCSoftwareAmountExTax, MiscAmountIncTax, MiscAmountExTax, MiscOriginalSaleAmountIncTax, "
    "MiscOriginalSaleAmountExTax, MiscVariationSaleAmountIncTax, MiscVariationSaleAmountExTax, TXCMiscAmountIncTax, "
    "TXCMiscAmountExTax";

// A value as the same text on every back end: amounts to four places, so
// that sums added in another order of rows still agree.
std::string Cell(const Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return "-";
    if (value.IsDate()) return IsoDateTime(value.AsDate());
    if (value.IsString()) return value.AsString();
    const double rounded = std::round(CDbl(value) * 10000) / 10000;
    // 12.34567 becomes 12.3457. A tiny negative such as -0.00001 rounds to minus zero, which would
    // print with its sign, so it is replaced by plain zero.
    return fmt::format("{:.4f}", rounded == 0 ? 0.0 : rounded);
}

// Each row as one line of its columns in the order of their names.
std::vector<std::string> SortedLines(const data::ConnectionPtr& connection, const std::string& sql) {
    data::Recordset rows;
    rows.Open(sql, connection);
    std::vector<long> order(static_cast<std::size_t>(rows.FieldCount()));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<long>(i);
    // Sorting the columns by lower-cased name keeps their order in the table, and the case a back
    // end reports names in, out of the line.
    std::sort(order.begin(), order.end(),
              [&](long a, long b) { return LCase(rows.Fields(a).Name()) < LCase(rows.Fields(b).Name()); });
    std::vector<std::string> lines;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::string line;
        for (long field : order) line += LCase(rows.Fields(field).Name()) + "=" + Cell(rows.Fields(field).Value()) + ";";
        lines.push_back(std::move(line));
    }
    // The queries have no ORDER BY, so rows may arrive in a different order each time; sorting the
    // finished lines removes that. Equal lines are kept, so a duplicated row still shows in the
    // hash.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// FNV-1a, 64 bits.
void Hash(std::uint64_t& hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    // The line end marks where a text stops: without it "ab" then "c" would hash the same as "a"
    // then "bc".
    hash = (hash ^ '\n') * 1099511628211ULL;
}

}  // namespace

QuoteValueDigest DigestQuoteValues(const data::ConnectionPtr& connection) {
    QuoteValueDigest digest;
    std::uint64_t hash = 14695981039346656037ULL;
    auto add = [&](const std::string& name, const std::string& sql, long& count) {
        // The name goes in even when the table is empty, and it makes the same row in another
        // table give another hash.
        Hash(hash, name);
        for (const std::string& line : SortedLines(connection, sql)) {
            Hash(hash, line);
            ++count;
        }
    };
    for (const SalesDesk::ValueTable& table : SalesDesk::kValueTables)
        add(table.name, std::string("SELECT * FROM ") + table.name, digest.valueRows);
    add("QuoteHeader", std::string("SELECT QuoteNumber, ") + kHeaderColumns + " FROM QuoteHeader", digest.headers);
    add("QuoteVersionHeader",
        std::string("SELECT QuoteNumber, VersionNumber, ") + kHeaderColumns + " FROM QuoteVersionHeader",
        digest.headers);
    // Padded with zeros to 16 digits, so it can be compared as text with a recorded digest.
    digest.hash = fmt::format("{:016x}", hash);
    return digest;
}

}  // namespace orlan::bench
