// The passes of the forecast-against-actual order reports: a selection of
// quote or order, project and title, one mapping row per pair, its nine
// columns and the criteria text.
#include <optional>

#include "../clsCUSFC020/OrderReportWork.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/ForecastActualFrame.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace dataaccess = OrlanShared::modDataAccessHandler;
using OrlanShared::Component;
using OrlanShared::modStringHandler::NzString;
using orlan::Variant;

namespace {

// Whether column n (1 to 9) moves on to the next list position in a layout:
// groups of one, two or three adjacent columns share a position.
bool ColumnMovesOn(std::size_t column, int layout) {
    // Layout 1 gives each of the nine columns its own position, layout 2 pairs them (1-2, 3-4,
    // 5-6, 7-8, with 9 alone) and layout 3 groups them in threes (1-3, 4-6, 7-9). Column 1 falls
    // to the default because the callers place it at the first position themselves.
    switch (column) {
    case 2: case 6: case 8: return layout == 1;
    case 3: case 5: case 9: return layout == 1 || layout == 2;
    case 4: return layout == 1 || layout == 3;
    case 7: return true;
    default: return false;
    }
}

// A variance column: the column before it less the one before that.
bool IsVarianceColumn(std::size_t column) { return column % 3 == 0; }

}  // namespace

// Works in two walks over the same selection: an optional one that refreshes quotes, then one that
// records the pair, readies a mapping row, fills its columns and saves it. Exceptions raised
// inside the try are reported under the source's step and turned into False.
bool ForecastActualFrame::RunPass(const PassSource& source) {
    Component& component = ThisComponent();
    bool result = false;
    support::ScopedRecordset rows(component);
    try {
        if (source.caption) DisplayProgressText(source.caption);
        mStatement = source.statement;
        rows.OpenReadOnly(mStatement);
        // An empty selection counts as success and returns before the progress bar is needed, so a
        // missing bar is an error only when there are rows.
        if (rows.Empty()) {
            result = true;
        } else {
            if (!mobjProgressBar) orlan::Raise(91, messages::kForecastNoProgressBar);
            // The count is read with the cursor on the last row. The move back to the first
            // matters because both loops below start from wherever the cursor stands.
            rows->MoveLast();
            const long count = rows->RecordCount();
            rows->MoveFirst();
            mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(count + 1));
            orlan::ui::DoEvents();
            // Quotes on actual time are brought up to date, each once, before
            // any row is written: SalesDesk clears its work rows through the
            // statement executor, which must not wait on this pass's writes.
            if (source.refreshQuotes) {
                // Starts without a value rather than as an empty string, so a first row with an
                // empty number still differs from it. Only the previous number is remembered: A,
                // A, B refreshes A and B once, but A, B, A would refresh A twice, so the selection
                // has to keep a quote's rows together.
                std::optional<std::string> refreshed;
                for (; !rows->IsEOF(); rows->MoveNext()) {
                    const std::string number = NzString((*rows)["QuoteNumber"].Value());
                    if (refreshed == number) continue;
                    ReconcileTMActualCrossReference(number);
                    refreshed = number;
                }
                rows->MoveFirst();
                // The refresh put its own statement in mStatement; this puts the selection's back,
                // so that a failure from here on is not shown with the quote header query.
                mStatement = source.statement;
            }
            result = true;
            // The rows are written in one transaction, each saved as it is done.
            support::CommittedStep step(*component.connection);
            for (; !rows->IsEOF(); rows->MoveNext()) {
                orlan::ui::DoEvents();
                std::string number, projectCode, title;
                ReadSourceRow(*rows, source, number, projectCode, title);
                // Recorded before the columns are calculated, so that MayHave finds this pair on
                // the pass's own side even when that side is already marked as known.
                RecordPair(source, number, projectCode);
                if (source.openOrAddRows)
                    OpenOrAddMappingRow(number, projectCode, title);
                else
                    AddMappingRow(number, projectCode, title);
                // The row steps report their own failures and return without a row. This call then
                // raises, which ends the pass instead of leaving a pair out unnoticed.
                CalculateColumns(number, projectCode);
                // Has to follow CalculateColumns, which fills the captions that this text is built
                // from.
                mstrReportCriteria = BuildReportCriteria();
                (*mrstMappingRow)["wkgrReportCriteria"] = Variant(mstrReportCriteria);
                mrstMappingRow->Update();
                mobjProgressBar->pIncrementProgressBar();
                // Tested after the row is saved, so a cancel does not leave a half-filled row. The
                // break still reaches the commit below: the rows done so far are kept, while the
                // pass returns False.
                if (mbooCancelProcessing) {
                    result = false;
                    break;
                }
            }
            step.Commit();
        }
    } catch (...) {
        ReportFailure(source.step, source.text);
        result = false;
    }
    // Reached after success, cancel and failure alike, so the next pass starts with no mapping
    // recordset open.
    CloseMappingRows();
    return result;
}

void ForecastActualFrame::CloseMappingRows() {
    Component& component = ThisComponent();
    // mrstMappingRow either owns the recordset of a row that was looked up or points to the same
    // one as mrstNewMappingRows. The comparison keeps a shared recordset from being closed twice.
    if (mrstMappingRow && mrstMappingRow != mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstMappingRow);
    mrstMappingRow.reset();
    if (mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstNewMappingRows);
    mrstNewMappingRows.reset();
}

void ForecastActualFrame::ReadSourceRow(orlan::data::Recordset& row, const PassSource& source, std::string& number,
                                        std::string& projectCode, std::string& title) const {
    const Variant numberValue = row["QuoteNumber"].Value();
    number = NzString(numberValue);
    // The Null test uses the raw value because the text from NzString no longer tells Null from an
    // empty code. An empty code that is not Null stays empty, whatever the source's flags say.
    if (numberValue.IsNull() && source.nullNumberIsUnallocated) number = orderreport::kUnallocated;
    const Variant projectValue = row["ProjectCode"].Value();
    projectCode = NzString(projectValue);
    if (projectValue.IsNull() && source.nullProjectIsUnallocated) projectCode = orderreport::kUnallocated;
    title = NzString(row["Project Title"].Value());
}

// Reads rows exactly as RunPass does, so both produce the same keys. It does not mark the side as
// known; the caller does that with PairsKnown once the side's last selection has been read.
void ForecastActualFrame::CollectPairs(const PassSource& source) {
    support::ScopedRecordset rows(ThisComponent());
    mStatement = source.statement;
    rows.OpenReadOnly(mStatement);
    std::string number, projectCode, title;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        ReadSourceRow(*rows, source, number, projectCode, title);
        RecordPair(source, number, projectCode);
    }
}

// The database compares codes without regard to case; so do the pairs.
std::string ForecastActualFrame::PairKey(const std::string& number, const std::string& projectCode) {
    // The separator keeps different pairs apart: "12" with "3" and "1" with "23" would otherwise
    // both give "123".
    return orlan::FoldCase(number) + '\x1f' + orlan::FoldCase(projectCode);
}

void ForecastActualFrame::RecordPair(const PassSource& source, const std::string& number,
                                     const std::string& projectCode) {
    const std::string key = PairKey(number, projectCode);
    (source.side == Side::Forecast ? mForecastPairs : mActualPairs).insert(key);
    if (source.alsoRecordedIn) source.alsoRecordedIn->insert(key);
}

bool ForecastActualFrame::MayHave(Side side, const std::string& number, const std::string& projectCode) const {
    const bool known = side == Side::Forecast ? mbooForecastPairsKnown : mbooActualPairsKnown;
    // Until the side is complete, a pair missing from the set proves nothing, so the amount has to
    // be asked for. Marking a side as known too early would turn real figures into zeros.
    if (!known) return true;
    return (side == Side::Forecast ? mForecastPairs : mActualPairs).count(PairKey(number, projectCode)) > 0;
}

// Leaves mrstMappingRow on the row an earlier pass wrote for this user, process and pair, or on a
// new one. After a failure it is empty, which CalculateColumns checks for.
void ForecastActualFrame::OpenOrAddMappingRow(const std::string& number, const std::string& projectCode,
                                              const std::string& projectTitle) {
    Component& component = ThisComponent();
    try {
        if (mrstMappingRow && mrstMappingRow != mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstMappingRow);
        mrstMappingRow.reset();
        // Must match what AddMappingRow stores: an unallocated project is kept as a single space,
        // so searching for the code itself would miss the row and add a second one.
        const std::string key2 = projectCode == orderreport::kUnallocated ? std::string(" ") : projectCode;
        mStatement = {std::string("SELECT * FROM ") + orderreport::kProjectRowsTable +
                          " WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ? AND wkgrKeyField1 = ? AND wkgrKeyField2 = ?",
                      {component.vstrSystemUserID, component.vlngPID, number, key2}};
        dataaccess::OpenRecordsetDynamic(component, mStatement.sql, mStatement.parameters, mrstMappingRow);
        // A row that is found keeps its keys and title; the pass goes on to overwrite its figures
        // and criteria text.
        if (!mrstMappingRow->IsEOF()) return;
    } catch (...) {
        ReportFailure(mPoints.openOrAddRow, messages::kErrorOpeningSubformRecord);
        if (mrstMappingRow && mrstMappingRow != mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstMappingRow);
        mrstMappingRow.reset();
        return;
    }
    AddMappingRow(number, projectCode, projectTitle);
}

void ForecastActualFrame::AddMappingRow(const std::string& number, const std::string& projectCode,
                                        const std::string& projectTitle) {
    Component& component = ThisComponent();
    try {
        if (mrstMappingRow && mrstMappingRow != mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstMappingRow);
        mrstMappingRow.reset();
        if (!mrstNewMappingRows) {
            // The condition is false for every row, so this fetches no data and just gives a
            // recordset with the table's columns to add to. It stays open for later additions in
            // the pass.
            mStatement = {"SELECT wkGenericReportMapping.* FROM wkGenericReportMapping WHERE 1 = 0;", {}};
            dataaccess::OpenRecordsetKeysetOptimistic(component, mStatement.sql, mrstNewMappingRows);
        }
        mrstMappingRow = mrstNewMappingRows;
        orlan::data::Recordset& row = *mrstMappingRow;
        const bool unallocated = projectCode == orderreport::kUnallocated;
        // The new row is pending from here until RunPass calls Update, after the columns and
        // criteria have been filled in.
        row.AddNew();
        row["wkgrSystemUserID"] = Variant(component.vstrSystemUserID);
        row["wkgrSystemPID"] = Variant(static_cast<std::int32_t>(component.vlngPID));
        row["wkgrKeyField1"] = Variant(number);
        row["wkgrKeyField2"] = Variant(unallocated ? std::string(" ") : projectCode);
        row["wkgrKeyField3"] = Variant(std::string(" "));
        row["wkgrKeyField4"] = Variant(std::string(" "));
        row["wkgrKeyField5"] = Variant(std::string(" "));
        row["wkgrKeyField1Name"] =
            Variant(unallocated ? std::string(messages::kOrderUnallocatedProject) : projectTitle);
    } catch (...) {
        ReportFailure(mPoints.addRow, messages::kErrorAddingSubformRecord);
        // At this point the pointer is either empty or shares the adding recordset, so it is
        // simply dropped and the recordset is closed once, through mrstNewMappingRows.
        mrstMappingRow.reset();
        if (mrstNewMappingRows) dataaccess::CloseRecordset(component, mrstNewMappingRows);
        mrstNewMappingRows.reset();
    }
}

// The position indexes the arrays unchecked, so callers must keep it between 0 and 8. On False the
// caption is left as it was.
bool ForecastActualFrame::ColumnPeriodAt(std::size_t position, ColumnPeriod& period, std::string& caption) const {
    period = {};
    period.byWeek = ReportingByWeek();
    if (period.byWeek) {
        if (mdatWeekEndDates[position].IsZero()) return false;
        period.weekEndDate = mdatWeekEndDates[position];
        caption = orlan::FormatDate(period.weekEndDate, "dd/mm");
        return true;
    }
    if (OrlanShared::modStringHandler::IsNullOrEmpty(Variant(mstrPeriodKeys[position]))) return false;
    // A key such as "202403" splits into year "2024" and period "03".
    period.financialYear = mstrPeriodKeys[position].substr(0, 4);
    period.financialPeriod = mstrPeriodKeys[position].substr(mstrPeriodKeys[position].size() - 2);
    caption = mstrPeriodTexts[position];
    return true;
}

// The variance word counts only in columns 3, 6 and 9, since the calculation subtracts the two
// columns just before it.
bool ForecastActualFrame::ColumnHoldsFigures(std::size_t column) const {
    const std::string& word = mstrColumnKinds[column - 1];
    return word == messages::kCaptionForecast || word == messages::kCaptionActual ||
           (word == messages::kCaptionVariance && IsVarianceColumn(column));
}

std::array<std::string, kForecastActualColumns> ForecastActualFrame::ColumnHeadings() const {
    std::array<std::string, kForecastActualColumns> headings;
    std::size_t position = 0;
    for (std::size_t column = 1; column <= kForecastActualColumns; ++column) {
        // Follows the same walk as CalculateColumns but counts from 0 in a local variable, so
        // headings can be had without a row and without disturbing the run's state. The two must
        // stay in step, or headings and figures would name different periods.
        if (column > 1 && ColumnMovesOn(column, mintColumnLayout)) ++position;
        ColumnPeriod period;
        std::string periodCaption;
        if (position < kForecastActualColumns && ColumnHoldsFigures(column) &&
            ColumnPeriodAt(position, period, periodCaption))
            headings[column - 1] = mstrColumnKinds[column - 1] + " " + periodCaption;
    }
    return headings;
}

void ForecastActualFrame::CalculateColumns(const std::string& number, const std::string& projectCode) {
    // The row the row step left ready; none after its failure.
    if (!mrstMappingRow) orlan::Raise(3021, "No current record.");
    orlan::data::Recordset& row = *mrstMappingRow;
    // Holds this row's amounts so that a variance can be worked out without reading them back. An
    // entry without a value means the amount is missing, which is not the same as zero.
    std::array<std::optional<orlan::Currency>, kForecastActualColumns> written;
    for (std::size_t column = 1; column <= kForecastActualColumns; ++column) {
        // The position is a member and still holds the previous row's last value, so it starts
        // again at column 1.
        if (column == 1)
            mintColumnPosition = 1;
        else if (ColumnMovesOn(column, mintColumnLayout))
            ++mintColumnPosition;
        if (mintColumnPosition < 1 || mintColumnPosition > static_cast<int>(kForecastActualColumns)) continue;
        ColumnPeriod period;
        std::string periodCaption;
        // Past the end of the range the column is skipped altogether: its field is not written and
        // its caption is not changed.
        if (!ColumnPeriodAt(static_cast<std::size_t>(mintColumnPosition - 1), period, periodCaption)) continue;
        const std::string& word = mstrColumnKinds[column - 1];
        // Set before the test for figures, so a column that only names a period still gets its
        // caption in the criteria text.
        mstrColumnCaptions[column - 1] = word + " " + periodCaption;
        if (!ColumnHoldsFigures(column)) continue;
        const std::string field = "wkgrDoubleField" + std::to_string(column);
        if (word == messages::kCaptionVariance) {
            // The array counts from 0, so for column 6 these are columns 5 (actual) and 4
            // (forecast). An actual of 120 against a forecast of 100 gives 20; a negative result
            // means the actual fell short.
            const auto& actual = written[column - 2];
            const auto& forecast = written[column - 3];
            // A missing figure leaves the variance missing too.
            row[field] = actual && forecast ? Variant(*actual - *forecast) : Variant::Null();
            continue;
        }
        const bool forecast = word == messages::kCaptionForecast;
        const Side side = forecast ? Side::Forecast : Side::Actual;
        // Begins as a zero amount, not as an empty optional. A pair known to have nothing on this
        // side therefore gets 0 and still allows a variance, whereas an amount function that
        // returns no value makes the field Null.
        std::optional<orlan::Currency> amount = orlan::Currency();
        if (MayHave(side, number, projectCode))
            amount = forecast ? ForecastAmount(number, projectCode, period) : ActualAmount(number, projectCode, period);
        written[column - 1] = amount;
        row[field] = amount ? Variant(*amount) : Variant::Null();
    }
}

std::string ForecastActualFrame::BuildReportCriteria() const {
    std::string criteria;
    // Empty captions get their bar too, so the description is always the tenth part and the
    // variance and provisional flags are the eleventh and twelfth.
    for (const std::string& caption : mstrColumnCaptions) criteria += caption + "|";
    criteria += mstrReportDescription;
    criteria += mbooIncludeVariance ? "|True" : "|False";
    criteria += mbooIncludeProvisional ? "|True" : "|False";
    return criteria;
}

// Handles its own failures: they are reported and the refresh loop moves on to the next quote, so
// one bad quote does not stop the pass.
void ForecastActualFrame::ReconcileTMActualCrossReference(const std::string& number) {
    Component& component = ThisComponent();
    support::ScopedRecordset header(component);
    try {
        mStatement = {"SELECT QuoteHeader.QuoteNumber, QuoteHeader.PricesIncludeGST, QuoteHeader.DefaultTaxRate, "
                      "QuoteHeader.QuoteDate, QuoteHeader.SaleDate, QuoteHeader.TMServiceBasedOnActual FROM QuoteHeader "
                      "WHERE QuoteHeader.QuoteNumber = ?",
                      {number}};
        header.OpenReadOnly(mStatement);
        if (header.Empty()) return;
        const Variant basedOnActual = (*header)["TMServiceBasedOnActual"].Value();
        // A Null flag is treated as not based on actual time, and the quote is left alone without
        // a report.
        if (basedOnActual.IsNull() || !orlan::CBool(basedOnActual)) return;
        const Variant pricesIncludeTax = (*header)["PricesIncludeGST"].Value();
        const Variant quoteDate = (*header)["QuoteDate"].Value();
        const Variant saleDate = (*header)["SaleDate"].Value();
        if (pricesIncludeTax.IsNull() || quoteDate.IsNull() || saleDate.IsNull()) {
            // Its figures stay as they were; the row is written as usual.
            ReportCondition(mPoints.reconcile, messages::kErrorReconcilingQuotesOrders,
                            number + messages::kForecastQuoteDatesMissing);
            return;
        }
        // The tax rate is the one header value not tested for Null above; it goes through NzDouble
        // instead, so a missing rate does not hold the quote back.
        mobjReconcileQuotesOrders->pReconcile_TM_Services_ACTUAL_CrossReference(
            NzString((*header)["QuoteNumber"].Value()), orlan::CBool(pricesIncludeTax),
            OrlanShared::modStringHandler::NzDouble((*header)["DefaultTaxRate"].Value()), orlan::CDate(quoteDate),
            orlan::CDate(saleDate));
    } catch (...) {
        ReportFailure(mPoints.reconcile, messages::kErrorReconcilingQuotesOrders);
    }
}

}  // namespace AnalyticsBuilder
