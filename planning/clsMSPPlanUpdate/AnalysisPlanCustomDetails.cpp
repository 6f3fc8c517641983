// The project's descriptive details on the tasks of the analysis plan:
// open flag, customer, category, profit centre, line of business, status,
// budget, term and the names of its analysis codes, in the custom task
// fields the plan setup titles.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;

namespace {

constexpr long kProjectOpenField = 188743972;
constexpr long kBudgetHoursField = 188744002;
constexpr long kBudgetDaysField = 188744003;
constexpr long kProjectTermField = 188744004;
constexpr long kFirstAnalysisCodeField = 188744006;
constexpr double kHoursPerBudgetDay = 8;

// The text fields copied from the row, in the order they are written.
struct ProjectDetailField {
    long field;
    const char* column;
};
constexpr ProjectDetailField kProjectDetailTexts[] = {{188743997, "wkfuCustomerName"},
                                                      {188743998, "wkfuProjectCategoryName"},
                                                      {188743999, "wkfuProjectProfitCentreDescription"},
                                                      {188744000, "wkfuLineOfBusinessDescription"},
                                                      {188744001, "wkfuProjectStatusDescription"}};

// A row value that must be there: a Null cannot become a flag or a text.
orlan::Variant RequiredDetail(orlan::data::Recordset& row, const char* column) {
    orlan::Variant value = row[column].Value();
    if (value.IsNull()) orlan::Raise(94, std::string("Invalid use of Null: ") + column);
    return value;
}

}  // namespace

void clsMSPPlanUpdate::SetTaskCustomDetails(const std::string& taskName, orlan::data::Recordset& row) {
    try {
        project::Application& app = ApplicationOf(mobjMSProject);
        const auto write = [&](long field, const orlan::Variant& value) {
            Retrying([&] { app.ActivePlan().Tasks().Item(taskName).SetField(field, value); });
        };
        write(kProjectOpenField, orlan::Variant(orlan::CBool(RequiredDetail(row, "wkfuIsProjectOpen"))));
        for (const auto& detail : kProjectDetailTexts)
            write(detail.field, orlan::Variant(orlan::CStr(RequiredDetail(row, detail.column))));
        const orlan::Variant budget = row["wkfuBudgetHours"].Value();
        if (!budget.IsNull()) {
            const double hours = orlan::CDbl(budget);
            write(kBudgetHoursField, orlan::Variant(orlan::CStr(orlan::Variant(hours))));
            write(kBudgetDaysField, orlan::Variant(orlan::CStr(orlan::Variant(hours / kHoursPerBudgetDay))));
        }
        const orlan::Variant ongoing = row["wkfuIsProjectOngoing"].Value();
        write(kProjectTermField, orlan::Variant(!ongoing.IsNull() && orlan::CBool(ongoing) ? "Ongoing" : "Fixed Duration"));
        const std::string projectCode = modStringHandler::NzString(row["wkfuProjectCode"].Value());
        for (int code = 1; code <= 9; ++code) {
            const std::string column = "wkfuProjectAnalysisCode" + std::to_string(code);
            if (modStringHandler::IsNullOrEmpty(row[column].Value())) continue;
            write(kFirstAnalysisCodeField + code - 1, orlan::Variant(GetProjectAnalysisCodeName(projectCode, code)));
        }
    } catch (...) {
        ReportFailure("-F20", messages::kTaskCustomDetailsError);
    }
}

std::string clsMSPPlanUpdate::GetProjectAnalysisCodeName(const std::string& projectCode, int codeNumber) {
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        const std::string number = std::to_string(codeNumber);
        // The code names of the project's own company.
        // The code's number names a column: it is the statement's shape.
        mstatement = {"SELECT AnalysisCodes.CodeName FROM PROJECT INNER JOIN AnalysisCodes ON PROJECT.AnalysisCode" +
                          number +
                          " = AnalysisCodes.CodeValue AND PROJECT.CompanyID = AnalysisCodes.CompanyID "
                          "WHERE PROJECT.\"Project Code\" = ? AND AnalysisCodes.AnalysisTableID = 'Project' "
                          "AND AnalysisCodes.AnalysisCodeID = ?",
                      {projectCode, number}};
        rows.OpenReadOnly(mstatement);

        if (rows->IsEOF()) return "";
        const orlan::Variant name = rows->Fields(0L).Value();
        if (name.IsNull()) orlan::Raise(94, "Invalid use of Null: CodeName");
        return orlan::CStr(name);
    } catch (...) {
        ReportFailure("-F21", messages::kAnalysisCodeNameError, mstatement);
        return "";
    }
}

}  // namespace ProjectScheduler
