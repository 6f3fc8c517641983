// The texts a plan resource shows of its employee: a name, the skills and
// the names of the analysis codes.
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Point;
using detail::ShownStatement;
using detail::Statement;

// The analysis code number becomes part of a column name: one digit, 1 to 9.
bool IsAnalysisCodeNumber(const std::string& number) {
    // The size test comes first, so number[0] is read only when there is a character; "", "0" and
    // "10" are all refused.
    return number.size() == 1 && number[0] >= '1' && number[0] <= '9';
}

}  // namespace

// Looks up whichever employee number it is given, so the caller has to pass the supervisor's own
// number, not that of the employee supervised. An unknown number gives an empty string, as does a
// failure after its report.
std::string GetEmployeeSupervisorName(Component& component, const std::string& vstrEmployeeNumber) {
    Statement sql;
    support::ScopedRecordset employee(component);
    try {
        sql = {"SELECT vwORLANEMPLOYEE.\"Employee Name\" FROM vwORLANEMPLOYEE WHERE vwORLANEMPLOYEE.\"Employee Number\" = ?",
               {vstrEmployeeNumber}};
        employee.OpenReadOnly(sql);
        if (employee.Empty()) return {};
        return orlan::CStr((*employee)["Employee Name"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-R07"), messages::kSupervisorNameError, ShownStatement(sql));
        return {};
    }
}

// Joins the descriptions in alphabetical order with a bare comma and no space: rows "Welding",
// null and "Wiring" give "Welding,Wiring". An employee without skills gives an empty string.
std::string GetEmployeeSkills(Component& component, const std::string& vstrEmployeeNumber) {
    Statement sql;
    support::ScopedRecordset skills(component);
    try {
        sql = {"SELECT SKILLS.Description FROM SKILLS INNER JOIN \"EMPLOYEE SKILLS\" "
               "ON SKILLS.SkillCodes = \"EMPLOYEE SKILLS\".SkillCodes "
               "WHERE \"EMPLOYEE SKILLS\".\"Employee Number\" = ? ORDER BY SKILLS.Description",
               {vstrEmployeeNumber}};
        skills.OpenReadOnly(sql);
        std::string list;
        for (; !skills->IsEOF(); skills->MoveNext()) {
            // A skill without a description leaves no empty entry behind.
            const orlan::Variant description = (*skills)["Description"].Value();
            if (modStringHandler::IsNullOrEmpty(description)) continue;
            // The comma goes in front of every entry but the first, so the list never ends in one.
            list += (list.empty() ? "" : ",") + orlan::CStr(description);
        }
        return list;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-R08"), messages::kEmployeeSkillsError, ShownStatement(sql));
        return {};
    }
}

// The number is used twice: as the suffix of the employee column to join on and as the bound
// AnalysisCodeID. For "3" the join runs over ConsolidatedAnalysisCode3 and the filter asks for
// code id "3".
std::string GetEmployeeAnalysisCodeName(Component& component, const std::string& vstrEmployeeNumber,
                                        const std::string& vstrAnalysisCodeNumber) {
    // A column name cannot be a bound value, so the number is spliced into the SQL text below.
    // This check has to stay ahead of that; a refused number returns an empty string without a
    // report.
    if (!IsAnalysisCodeNumber(vstrAnalysisCodeNumber)) return {};
    Statement sql;
    support::ScopedRecordset code(component);
    try {
        sql = {"SELECT AnalysisCodes.CodeName FROM EMPLOYEE INNER JOIN AnalysisCodes "
               "ON EMPLOYEE.ConsolidatedAnalysisCode" + vstrAnalysisCodeNumber + " = AnalysisCodes.CodeValue "
               "WHERE EMPLOYEE.\"Employee Number\" = ? AND AnalysisCodes.CompanyID = 0 AND "
               "AnalysisCodes.AnalysisTableID = 'Employee' AND AnalysisCodes.AnalysisCodeID = ?",
               {vstrEmployeeNumber, vstrAnalysisCodeNumber}};
        code.OpenReadOnly(sql);
        // No row means that the employee is unknown or that the stored code has no entry under
        // company 0.
        if (code.Empty()) return {};
        return orlan::CStr((*code)["CodeName"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-R09"), messages::kAnalysisCodeNameError, ShownStatement(sql));
        return {};
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
