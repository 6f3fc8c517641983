#include "CrossTabBuilder/ForecastSource.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "OrlanShared/ModuleSupport.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

std::string ForecastQuoteKey(const std::string& quoteNumber) { return orlan::FoldCase(quoteNumber); }

std::string ForecastQuoteProjectKey(const std::string& quoteNumber, const std::string& project) {
    // A separator no code holds keeps "AB" + "C" apart from "A" + "BC".
    return ForecastQuoteKey(quoteNumber) + '\x1f' + project;
}

std::optional<std::string> ForecastSource::ByQuote(orlan::data::Recordset& row) {
    const orlan::Variant quote = row["Quote Number"].Value();
    if (quote.IsNull()) return std::nullopt;
    return ForecastQuoteKey(orlan::CStr(quote));
}

ForecastSource::KeyOf ForecastSource::ByQuoteAndProject(bool projectIgnoresCase) {
    return [projectIgnoresCase](orlan::data::Recordset& row) -> std::optional<std::string> {
        const orlan::Variant quote = row["Quote Number"].Value();
        const orlan::Variant project = row["Project Code"].Value();
        if (quote.IsNull() || project.IsNull()) return std::nullopt;
        const std::string code = orlan::CStr(project);
        return ForecastQuoteProjectKey(orlan::CStr(quote), projectIgnoresCase ? orlan::FoldCase(code) : code);
    };
}

ForecastSource::ForecastSource(orlan::data::Statement selection, std::string order, KeyOf keyOf, RowOf rowOf)
    : selection_(std::move(selection)), order_(std::move(order)), keyOf_(std::move(keyOf)), rowOf_(std::move(rowOf)) {}

void ForecastSource::QuoteRefreshed(const std::string& quoteNumber) {
    refreshedQuote_ = quoteNumber;
    quote_ = Read();
}

void ForecastSource::Write(ForecastPivot& pivot, const std::string& quoteNumber, const std::string& key,
                           PivotRowWriter& writer, bool stopAtCancel) {
    const std::string orderBy = order_.empty() ? std::string() : " ORDER BY " + order_;
    const bool alone = !refreshedQuote_.empty() && refreshedQuote_ == quoteNumber;
    Read& read = alone ? quote_ : period_;
    if (!read.done) {
        orlan::data::Statement statement = selection_;
        if (alone) support::AppendBound(statement, " AND \"Quote Number\" = ", orlan::Variant(quoteNumber));
        statement.sql += orderBy;
        Run(pivot, std::move(statement), read);
    }
    if (read.failure) std::rethrow_exception(read.failure);
    const auto found = read.rows.find(key);
    if (found == read.rows.end()) return;
    for (const Entry& entry : found->second) {
        if (entry.failure) std::rethrow_exception(entry.failure);
        pivot.SplitBySalesPerson(entry.row, writer);
        if (stopAtCancel && pivot.Cancelled()) return;
    }
}

void ForecastSource::Run(ForecastPivot& pivot, orlan::data::Statement statement, Read& read) {
    read.done = true;
    support::ScopedRecordset rows(ThisComponent());
    try {
        rows.OpenReadOnly(pivot.SetLastStatement(std::move(statement)));
    } catch (...) {
        read.failure = std::current_exception();
        return;
    }
    for (; !rows.Empty() && !rows->IsEOF(); rows->MoveNext()) {
        const std::optional<std::string> key = keyOf_(*rows);
        if (!key) continue;
        std::vector<Entry>& entries = read.rows[*key];
        if (!entries.empty() && entries.back().failure) continue;
        try {
            if (std::optional<ForecastPivotRow> row = rowOf_(*rows)) entries.push_back({std::move(*row), nullptr});
        } catch (...) {
            // Raised again when its period writes this key; logged now in case no period asks for it.
            orlan::ui::WriteCaughtFailure("a forecast pivot source row of " + *key + " could not be read");
            entries.push_back({ForecastPivotRow(), std::current_exception()});
        }
    }
}

}  // namespace CrossTabBuilder
