/*
 * Builds the SQL conditions that restrict a report to the analysis codes stored in its criteria.
 * Every public function ends in AnalysisRange with one RangeKind, which names the flag, the code
 * columns and the columns to compare with. The overloads taking a Variant first turn it into a
 * statement and then share the path of the others. The result is a condition without WHERE, an
 * empty text when nothing restricts the report, or Empty when a caller's statement found no row or
 * an error was reported.
 */
#include "OrlanShared/modReport.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modReport {
namespace {

// Positions run from 1 to 9 and are appended to the column names. A caller's statement must
// therefore select the flag and all nine value columns of its kind, since each is read by name
// once the flag is set.
constexpr int kPositions = 9;
// Raised for a recordset pointer that is null, so that this case takes the same way through the
// catch block as a failing query.
constexpr long kObjectNotSet = 91;

// What the members of the family differ in.
struct RangeKind {
    // Switches the whole restriction on; False and Null both leave the report unrestricted.
    const char* flagColumn;
    const char* valueColumn;  // followed by the position
    const char* columnBase;   // after the caller's prefix, followed by the position
    // Joined with messages::kReportCode to name the place of an error, so it must differ from kind
    // to kind.
    const char* step;
    // kConsolidatedSupplier and kSupplier share one message; only the step tells their errors
    // apart.
    const char* text;
};

// The customer, project and plain supplier kinds compare with AnalysisCode columns, the other
// kinds with ConsolidatedAnalysisCode columns. The table a caller names must have the matching
// set.
constexpr RangeKind kCustomer{"CustomerAnalysis", "CustomerAnalysis", "AnalysisCode", "-001",
                              messages::kCustomerAnalysisRangeError};
constexpr RangeKind kProject{"ProjectAnalysis", "ProjectAnalysis", "AnalysisCode", "-002",
                             messages::kProjectAnalysisRangeError};
// Flag and value columns have different stems here: the flag is EmployeeAnalysis, the codes are
// ConsolidatedEmployeeAnalysis1 to ConsolidatedEmployeeAnalysis9.
constexpr RangeKind kEmployee{"EmployeeAnalysis", "ConsolidatedEmployeeAnalysis", "ConsolidatedAnalysisCode", "-003",
                              messages::kEmployeeAnalysisRangeError};
constexpr RangeKind kEmployeeCompany{"EmployeeCompanyAnalysis", "ConsolidatedEmployeeCompanyAnalysis",
                                     "ConsolidatedAnalysisCode", "-007",
                                     messages::kEmployeeCompanyAnalysisRangeError};
// The project company analysis range of the pivots.
constexpr RangeKind kProjectCompany{"ProjectCompanyAnalysis", "ConsolidatedProjectCompanyAnalysis",
                                    "ConsolidatedAnalysisCode", "-008", messages::kProjectCompanyAnalysisRangeError};
constexpr RangeKind kService{"ServiceAnalysis", "ConsolidatedServiceAnalysis", "ConsolidatedAnalysisCode", "-005",
                             messages::kServiceAnalysisRangeError};

constexpr RangeKind kTimesheetEmployee{"TimesheetEmployeeAnalysis", "TimesheetEmployeeAnalysis",
                                       "ConsolidatedAnalysisCode", "-006",
                                       messages::kTimesheetEmployeeAnalysisRangeError};
// Has its own flag and its own codes, so this restriction and that of kSupplier can be switched on
// independently.
constexpr RangeKind kConsolidatedSupplier{"ConsolidatedSupplierAnalysis", "ConsolidatedSupplierAnalysis",
                                          "ConsolidatedAnalysisCode", "-009", messages::kSupplierAnalysisRangeError};
constexpr RangeKind kSupplier{"SupplierAnalysis", "SupplierAnalysis", "AnalysisCode", "-010",
                              messages::kSupplierAnalysisRangeError};

// Takes the flag from criteria and the codes from values. Without a statement these are two
// recordsets fetched by object ID; with one they are the same recordset. The filled positions are
// joined with AND, so a row has to match all of them. Table and prefix enter the SQL unchanged and
// must fit the names or aliases used in the query that receives the condition.
orlan::Variant AnalysisRange(Component& component, const RangeKind& kind, const std::string& objectId,
                             const orlan::data::Statement& statement, const std::string& table,
                             const std::string& prefix) {
    // Declared outside the try block so that the error report can include whatever part of the
    // condition was built before the failure.
    std::string condition;
    orlan::data::RecordsetPtr criteria;
    orlan::data::RecordsetPtr values;
    // Called on each way out. The pointers may still be null when opening failed, and both name
    // one recordset when the caller gave a statement, so CloseRecordset has to cope with either
    // case.
    auto closeBoth = [&] {
        modDataAccessHandler::CloseRecordset(component, criteria);
        modDataAccessHandler::CloseRecordset(component, values);
    };
    try {
        // A statement made of blanks only counts as none, because IsNullOrEmpty trims the text
        // first.
        if (modStringHandler::IsNullOrEmpty(orlan::Variant(statement.sql))) {
            criteria = modMainMenu::GetMainMenu(component, objectId);
            values = modMainMenu::GetMainMenuExtended(component, objectId);
        } else {
            // The caller's statement gives flag and values from one row.
            modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, statement.sql, statement.parameters, criteria);
            // Sharing the pointer lets the code below read flag and codes in the same way for both
            // sources.
            values = criteria;
            // A statement without rows is a normal outcome and returns Empty without a report,
            // whereas a missing menu row is raised as an error below.
            if (criteria->IsEOF()) {
                closeBoth();
                return orlan::Variant();
            }
        }
        // A missing criteria row is read all the same: it fails here.
        if (!criteria) orlan::Raise(kObjectNotSet, "Object variable or With block variable not set");
        const orlan::Variant flag = (*criteria)[kind.flagColumn].Value();
        // Null is ruled out before CBool sees the flag. With the flag off, condition stays an
        // empty text, which is a different result from Empty.
        if (!flag.IsNull() && orlan::CBool(flag)) {
            // The second recordset is needed only now, so its absence is an error only when the
            // flag is on.
            if (!values) orlan::Raise(kObjectNotSet, "Object variable or With block variable not set");
            for (int n = 1; n <= kPositions; ++n) {
                const std::string position = std::to_string(n);
                const orlan::Variant value = (*values)[kind.valueColumn + position].Value();
                // Null leaves this position unrestricted. An empty text is not skipped and still
                // becomes a comparison.
                if (value.IsNull()) continue;
                // Tests the text rather than n, since the first filled position need not be 1:
                // with only 2 and 5 filled, AND is added once, before position 5.
                if (!condition.empty()) condition += " AND ";
                // With kCustomer, table "C", prefix "Cust" and code A1 in position 3, this adds
                // C.CustAnalysisCode3 = and the text literal for A1.
                condition += table + "." + prefix + kind.columnBase + position + " = " +
                             support::TextLiteral(component, orlan::CStr(value));
            }
        }
        closeBoth();
        return orlan::Variant(condition);
    } catch (...) {
        // The handler is passed no exception, so it has to be called inside this catch block. The
        // failure ends here: the caller only sees Empty, and a half-built condition never reaches
        // a query.
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kReportCode, kind.step), kind.text,
                                            condition);
        closeBoth();
        return orlan::Variant();
    }
}

// A caller's statement given as a text: Null reads the menu rows as an empty text does.
orlan::data::Statement TextStatement(const orlan::Variant& statement) {
    // The test comes before CStr, so a Null is never converted. The parameter list stays empty,
    // which means the text must already contain its values instead of placeholders.
    return {modStringHandler::IsNullOrEmpty(statement) ? std::string() : orlan::CStr(statement), {}};
}

}  // namespace

// vstrObjectID matters only when vstrSQL is blank; otherwise the statement alone decides which row
// is read.
orlan::Variant GetCustomerAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kCustomer, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
// TextStatement returns a Statement, which makes the inner call choose the overload above; passing
// the Variant on would call this function again without end. The other Variant overloads rely on
// the same rule.
orlan::Variant GetCustomerAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return GetCustomerAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

orlan::Variant GetProjectAnalysisRange(Component& component, const std::string& vstrObjectID,
                                       const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                       const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kProject, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetProjectAnalysisRange(Component& component, const std::string& vstrObjectID,
                                       const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                       const std::string& vstrColumnPrefix) {
    return GetProjectAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

orlan::Variant GetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kEmployee, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return GetEmployeeAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

// Compares with the same ConsolidatedAnalysisCode columns as GetEmployeeAnalysisRange. If one
// query uses both with the same table and prefix, a row must satisfy both sets of codes.
orlan::Variant GetEmployeeCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                               const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                               const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kEmployeeCompany, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetEmployeeCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                               const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                               const std::string& vstrColumnPrefix) {
    return GetEmployeeCompanyAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

orlan::Variant GetProjectCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                              const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                              const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kProjectCompany, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetProjectCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                              const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                              const std::string& vstrColumnPrefix) {
    return GetProjectCompanyAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

// Table and prefix are fixed, so the receiving query must contain a table or alias named
// EMPLOYEE_1 with the ConsolidatedAnalysisCode columns.
orlan::Variant GetTimesheetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                 const orlan::data::Statement& vstrSQL) {
    return AnalysisRange(component, kTimesheetEmployee, vstrObjectID, vstrSQL, "EMPLOYEE_1", "");
}
orlan::Variant GetTimesheetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                 const orlan::Variant& vstrSQL) {
    return GetTimesheetEmployeeAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL));
}

orlan::Variant GetSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kSupplier, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix) {
    return GetSupplierAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

// The blank statement makes AnalysisRange always read the menu rows of the object. The receiving
// query must know the table as SERVICES.
orlan::Variant GetServiceAnalysisRange(Component& component, const std::string& vstrObjectID) {
    return AnalysisRange(component, kService, vstrObjectID, orlan::data::Statement{}, "SERVICES", "");
}

orlan::Variant GetConsolidatedSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                    const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                                    const std::string& vstrColumnPrefix) {
    return AnalysisRange(component, kConsolidatedSupplier, vstrObjectID, vstrSQL, vstrTableName, vstrColumnPrefix);
}
orlan::Variant GetConsolidatedSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                    const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                                    const std::string& vstrColumnPrefix) {
    return GetConsolidatedSupplierAnalysisRange(component, vstrObjectID, TextStatement(vstrSQL), vstrTableName, vstrColumnPrefix);
}

}  // namespace OrlanShared::modReport
