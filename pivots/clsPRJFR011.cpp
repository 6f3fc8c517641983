#include "CrossTabBuilder/clsPRJFR011.h"

#include "CrossTabBuilder/CriteriaConditions.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PeriodPivot.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "PivotRowOrder.h"
#include "SalesPivotDefinitions.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"

namespace CrossTabBuilder {

using namespace OrlanShared;

namespace {

constexpr long kSalesAnalysisNoCriteria = 3021;
constexpr long kSalesAnalysisNullPeriod = 94;
// The source rows of a pass, to their condition.
constexpr const char* kSourceRows =
    " FROM ProjectPeriodSalesAnalysis INNER JOIN Company ON ProjectPeriodSalesAnalysis.CompanyID = Company.CompanyID "
    "WHERE ";

bool IsSplitPivotType(const std::string& pivotType) {
    return pivotType == messages::kBillableHoursPivot || pivotType == messages::kCostedHoursPivot;
}

// The criteria column's value; raises when it is Null.
orlan::Variant PeriodCriterion(orlan::data::Recordset& criteria, const char* column) {
    const orlan::Variant value = criteria[column].Value();
    if (value.IsNull() || value.IsEmpty()) orlan::Raise(kSalesAnalysisNullPeriod, messages::kNoFinancialPeriod);
    return value;
}

}  // namespace

clsPRJFR011::clsPRJFR011() : PivotClass(*FindPivot("PRJFR011")) {}

orlan::data::Statement clsPRJFR011::PassInsert(const std::string& pivotType, bool firstPass,
                                               const orlan::data::Statement& condition) const {
    Component& component = ThisComponent();
    const PivotDefinition& pivot = Definition();
    const bool billable = pivotType == messages::kBillableHoursPivot;
    const bool costed = pivotType == messages::kCostedHoursPivot;
    const std::string source = "ProjectPeriodSalesAnalysis.";
    const std::string splitHours = source + (billable ? "TimesheetBillableHours" : "TimesheetCostedHours");
    std::string targets = pivot.table.userColumn + ", " + pivot.table.pidColumn;
    orlan::data::Statement sources = support::LogonValues(component);
    std::size_t written = 0;
    for (const PivotColumn& column : pivot.columns) {
        std::string value;
        if (!column.sourceColumn.empty())
            value = MappedSourceSql(pivot, column);
        else if (column.workColumn == "TimesheetHours")
            value = !billable && !costed ? source + "TimesheetTotalHours"
                    : firstPass          ? splitHours
                                         : source + "TimesheetTotalHours - " + splitHours;
        else if ((column.workColumn == "Billable" && billable) || (column.workColumn == "Costed" && costed))
            value = firstPass ? "1" : "0";
        else
            continue;  // the flag of the other split type, or of none: left Null
        targets += ", " + column.workColumn;
        sources.sql += ", " + value;
        ++written;
    }
    orlan::data::Statement insert{"INSERT INTO " + pivot.table.name + " (" + targets + ") SELECT " + sources.sql +
                                      kSourceRows,
                                  sources.parameters};
    AppendStatement(insert, condition);
    // After the logon's user id and PID.
    insert.sql += OrderBySelectPlaces(3, 2 + written) + ";";
    return insert;
}

bool clsPRJFR011::pGeneratePRJFR011(const std::string& vstrPivotType) {
    Component& component = ThisComponent();
    support::ScopedRecordset criteria(component);
    bool inserted = true;
    try {
        criteria.Ptr() = modMainMenu::GetMainMenu(component, CallingObjectID());
        if (!criteria.Ptr() || criteria->IsEOF()) orlan::Raise(kSalesAnalysisNoCriteria, messages::kNoCriteriaRow);
        const std::string from = PeriodBound(PeriodCriterion(*criteria, "FromFinancialYear"),
                                             PeriodCriterion(*criteria, "FromPeriod"));
        const std::string to =
            PeriodBound(PeriodCriterion(*criteria, "ToFinancialYear"), PeriodCriterion(*criteria, "ToPeriod"));
        // The source's year and period as the bounds write them: a one-digit period counts as two.
        const std::string period =
            "CONCAT(ProjectPeriodSalesAnalysis.FinancialYear, CASE WHEN ProjectPeriodSalesAnalysis."
            "FinancialPeriod LIKE '_' THEN CONCAT('0', ProjectPeriodSalesAnalysis.FinancialPeriod) ELSE "
            "ProjectPeriodSalesAnalysis.FinancialPeriod END)";
        orlan::data::Statement condition{
            "(ProjectPeriodSalesAnalysis.TimesheetCostedHours <> 0 OR ProjectPeriodSalesAnalysis."
            "TimesheetBillableHours <> 0 OR ProjectPeriodSalesAnalysis.TimesheetTotalHours <> 0) AND " +
                period + " >= ? AND " + period + " <= ?",
            {orlan::Variant(from), orlan::Variant(to)}};
        const orlan::data::Statement companies = ProjectCompanyCondition(*criteria, CallingObjectID(), "Company");
        if (companies.sql.find_first_not_of(' ') != std::string::npos) AddCondition(condition, companies);
        criteria.Close();

        const bool split = IsSplitPivotType(vstrPivotType);
        // A split writes each source row twice. Nothing is cleared or written for rows that would be too many.
        orlan::data::Statement sourceRows{std::string("SELECT COUNT(*)") + (split ? " * 2" : "") + kSourceRows, {}};
        AppendStatement(sourceRows, condition);
        KeepRowCount(sourceRows);
        RequireRoomForInsert();
        DisplayProgress(messages::kPreparingPivot);
        if (!ClearRows()) orlan::Raise(kSalesAnalysisNoCriteria, messages::kClearingFailed);
        if (mobjProgressBar) {
            DisplayProgress(messages::kGeneratingPivot);
            mobjProgressBar->pInitialiseProgressBar(nullptr, split ? 3 : 2);
            mobjProgressBar->pIncrementProgressBar();
        }
        orlan::ui::DoEvents();

        inserted = InsertBillableHours(PassInsert(vstrPivotType, true, condition));
        if (split) {
            if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
            orlan::ui::DoEvents();
            inserted = InsertBillableHours(PassInsert(vstrPivotType, false, condition)) && inserted;
        }
        if (mobjProgressBar) mobjProgressBar->pIncrementProgressBar();
        orlan::ui::DoEvents();
    } catch (...) {
        ReportFailure("-001", messages::kGenerateTextStart, messages::kGenerateTextEnd);
        return false;
    }
    return inserted;
}

bool clsPRJFR011::InsertBillableHours(orlan::data::Statement statement) {
    try {
        mstrSQL = std::move(statement);
        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstrSQL.sql, mstrSQL.parameters);
        return true;
    } catch (...) {
        ReportFailureText("-004", messages::kInsertPassText);
        return false;
    }
}

}  // namespace CrossTabBuilder
