#include "CrossTabBuilder/SalesSplitPivot.h"

#include <optional>

#include "CommonKit/CommonKit.h"

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PeriodPivot.h"
#include "CrossTabBuilder/PivotModules.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimerFunctions.h"
#include "PivotRowOrder.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kSplitNoCriteria = 3021;
constexpr long kSplitInvalidUseOfNull = 94;
// The work row's column of the sales person's name.
constexpr std::size_t kSalesPersonColumn = 16;
// The statement executor takes statement texts of up to 8000 characters.
constexpr std::size_t kMostStatementLength = 8000;

}  // namespace

SalesSplitPivot::SalesSplitPivot(const PivotDefinition& pivot, const char* generateText)
    : PivotClass(pivot, OpenTimeout::Long), generateText_(generateText) {
    insertHead_ = "INSERT INTO wkGenericPivotMapping (wkgpSystemUserID, wkgpSystemPID, wkgpObjectID";
    for (const PivotColumn& column : pivot.columns) insertHead_ += ", " + column.workColumn;
    insertHead_ += ") VALUES ";
}

void SalesSplitPivot::SetCancelProcessing(bool cancel) {
    mbooCancelProcessing = cancel;
    orlan::ui::DoEvents();
}

void SalesSplitPivot::IncrementProgress() {
    if (!mobjProgressBar) return;
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

bool SalesSplitPivot::Generate() {
    Component& component = ThisComponent();
    const PivotDefinition& pivot = Definition();
    // The executor commits each insert by itself: on its connection the
    // generate's inserts wait on the disk once. A failing insert still undoes
    // itself alone, and the rows written are kept, a failure's way out included.
    std::optional<support::CommittedStep> executorStep;
    support::ScopedRecordset criteria(component);
    support::ScopedRecordset selection(component);
    splits_.clear();
    pendingRows_ = {};
    pendingWritten_ = 0;
    rowsAdded_ = 0;
    bool reachedEnd = false;
    try {
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kSplitNoCriteria, messages::kNoCriteriaRow);
        const std::string from = PeriodBound(criteria->Fields("FromFinancialYear").Value(), criteria->Fields("FromPeriod").Value());
        const std::string to = PeriodBound(criteria->Fields("ToFinancialYear").Value(), criteria->Fields("ToPeriod").Value());

        DisplayProgress(messages::kPreparingPivot);
        modTimerFunctions::WaitSeconds(1);
        if (!ClearRows()) orlan::Raise(kSplitNoCriteria, messages::kClearingFailed);

        std::string columns;
        for (std::size_t c = 0; c < pivot.columns.size(); ++c)
            if (c != kSalesPersonColumn) columns += (columns.empty() ? "" : ", ") + SourceColumnSql(pivot, pivot.columns[c]);
        // Every column but the sales person's is selected, in the pivot's order.
        mstrSQL = {"SELECT " + columns + " FROM " + pivot.view + " WHERE " + pivot.view + ".CompanyID = ? AND " +
                       pivot.view + ".YearPeriod >= ? AND " + pivot.view + ".YearPeriod <= ?" +
                       OrderBySelectPlaces(1, pivot.columns.size() - 1),
                   {orlan::Variant(component.vlngCompanyID), orlan::Variant(from), orlan::Variant(to)}};
        selection.OpenReadOnly(mstrSQL);
        if (selection.Empty()) return NothingToShow();

        DisplayProgress(messages::kGeneratingPivot);
        if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(selection.Ptr().get(), 0);
        const std::size_t amountColumn = pivot.columns.size() - 1;
        if (const orlan::data::ConnectionPtr& executor = CommonKit::ThisComponent().connection;
            executor && executor->IsOpen())
            executorStep.emplace(*executor);
        for (;;) {
            if (selection->IsEOF()) {
                reachedEnd = true;
                break;
            }
            SourceTexts texts(amountColumn);
            for (std::size_t c = 0; c < amountColumn; ++c) {
                if (c == kSalesPersonColumn) continue;
                const orlan::Variant value = selection->Fields(pivot.columns[c].sourceColumn).Value();
                // The year and period name the row: a Null one fails the generate.
                if (c < 2 && value.IsNull()) orlan::Raise(kSplitInvalidUseOfNull, "Invalid use of Null");
                texts[c] = modStringHandler::NzString(value);
            }
            const orlan::Currency amount =
                modStringHandler::NzCurrency(selection->Fields(pivot.columns[amountColumn].sourceColumn).Value());
            GenerateActualSplitBySalesPerson(texts, amount);
            // Refused once the rows are too many, before more are written.
            RequireRoomFor(rowsAdded_, false);
            selection->MoveNext();
            IncrementProgress();
            if (mbooCancelProcessing) break;
        }
        FlushWorkRows();
        if (executorStep) executorStep->Commit();
    } catch (...) {
        ReportFailureText("-001", generateText_);
        // The rows of the source rows done are kept.
        FlushWorkRows();
        if (executorStep) executorStep->CommitKeptBeforeFailure([this] { ReportFailureText("-004", generateText_); });
        return false;
    }
    return reachedEnd;
}

const std::vector<SalesSplitPivot::SalesPersonShare>& SalesSplitPivot::SplitsOf(const std::string& projectCode) {
    const auto known = splits_.find(projectCode);
    if (known != splits_.end()) return known->second;
    Component& component = ThisComponent();
    support::ScopedRecordset splits(component);
    mstrSQL.sql =
        "SELECT ProjectEmployeeRevenueCostAllocationSplits.prcsProjectCode, "
        "ProjectEmployeeRevenueCostAllocationSplits.prcsEmployeeNumber, CASE WHEN EMPLOYEE.\"First Name\" IS NULL OR "
        "EMPLOYEE.Surname IS NULL THEN NULL ELSE CONCAT(EMPLOYEE.\"First Name\", ' ', EMPLOYEE.Surname) END AS "
        "\"Sales Person Name\", ProjectEmployeeRevenueCostAllocationSplits.prcsPercentageSplit "
        "FROM ProjectEmployeeRevenueCostAllocationSplits INNER JOIN PROJECT ON PROJECT.\"Project Code\" = "
        "ProjectEmployeeRevenueCostAllocationSplits.prcsProjectCode INNER JOIN EMPLOYEE ON "
        "ProjectEmployeeRevenueCostAllocationSplits.prcsEmployeeNumber = EMPLOYEE.\"Employee Number\" "
        "WHERE ProjectEmployeeRevenueCostAllocationSplits.prcsProjectCode = ? "
        "ORDER BY ProjectEmployeeRevenueCostAllocationSplits.prcsEmployeeNumber";
    mstrSQL.parameters = {orlan::Variant(projectCode)};
    splits.OpenReadOnly(mstrSQL);
    std::vector<SalesPersonShare> shares;
    for (; !splits->IsEOF(); splits->MoveNext())
        shares.push_back({modStringHandler::NzString(splits->Fields("Sales Person Name").Value()),
                          splits->Fields("prcsPercentageSplit").Value()});
    return splits_.emplace(projectCode, std::move(shares)).first->second;
}

void SalesSplitPivot::GenerateActualSplitBySalesPerson(SourceTexts& texts, orlan::Currency amount) {
    constexpr std::size_t kProjectCodeColumn = 4;
    try {
        const std::vector<SalesPersonShare>& shares = SplitsOf(texts[kProjectCodeColumn]);
        if (shares.empty()) {
            UpdatePivotMappingWorkfile(texts, "", amount);
            return;
        }
        for (const SalesPersonShare& share : shares) {
            if (share.percentage.IsNull()) orlan::Raise(kSplitInvalidUseOfNull, "Invalid use of Null");
            const orlan::Currency percentage = orlan::Currency::FromDouble(orlan::CDbl(share.percentage));
            const orlan::Currency part = orlan::Round(percentage * amount / orlan::Currency::FromInteger(100), 2);
            if (part != orlan::Currency()) UpdatePivotMappingWorkfile(texts, share.name, part);
        }
    } catch (...) {
        ReportFailureText("-GW01", messages::kSplitSalesPersonText);
    }
}

void SalesSplitPivot::UpdatePivotMappingWorkfile(SourceTexts& texts, const std::string& salesPerson,
                                                 orlan::Currency amount) {
    Component& component = ThisComponent();
    try {
        texts[kSalesPersonColumn] = salesPerson;
        std::vector<orlan::Variant> row = {orlan::Variant(component.vstrSystemUserID), orlan::Variant(component.vlngPID),
                                           orlan::Variant(Definition().pivotId)};
        for (const std::string& text : texts) row.emplace_back(text);
        row.emplace_back(MoneyText(amount));
        std::vector<bool> amounts(row.size());
        amounts.back() = true;
        // Cut where the rows were cut when their values were written into the text.
        const std::size_t written = RowLiteralLength(row, amounts);
        if (!pendingRows_.sql.empty() && insertHead_.size() + pendingWritten_ + 2 + written > kMostStatementLength)
            FlushWorkRows();
        pendingWritten_ += (pendingRows_.sql.empty() ? insertHead_.size() : 2) + written;
        std::string marks = "(?";
        for (std::size_t i = 1; i < row.size(); ++i) marks += ", ?";
        pendingRows_.sql += (pendingRows_.sql.empty() ? insertHead_ : ", ") + marks + ")";
        pendingRows_.parameters.insert(pendingRows_.parameters.end(), row.begin(), row.end());
        ++rowsAdded_;
    } catch (...) {
        ReportFailureText("-GW02", messages::kSplitRowText);
    }
}

void SalesSplitPivot::FlushWorkRows() {
    if (pendingRows_.sql.empty()) return;
    mstrSQL = std::move(pendingRows_);
    pendingRows_ = {};
    pendingWritten_ = 0;
    // A statement that fails is reported by the executor; its rows are missing.
    modDataAccessHandler::ExecuteSQLViaSP(ThisComponent(), mstrSQL.sql, mstrSQL.parameters);
}

}  // namespace CrossTabBuilder
