#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

// Analysis-code ranges as SQL conditions (COMMD009). Each answers a Variant
// holding the condition ("T.AnalysisCode1 = 'A' AND T.AnalysisCode3 = 'X'"):
// the empty text when nothing is restricted, Empty when the caller's
// statement gives no row or on failure. Callers append it to their WHERE.
namespace OrlanShared::modReport {

// vstrSQL: Null, empty or blank to read the object's menu rows; otherwise a
// SELECT whose first row gives both the flag and the nine values. Each that
// takes one also takes it as a Statement, its values marked with "?".
orlan::Variant GetCustomerAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
orlan::Variant GetCustomerAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
orlan::Variant GetProjectAnalysisRange(Component& component, const std::string& vstrObjectID,
                                       const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                       const std::string& vstrColumnPrefix);
orlan::Variant GetProjectAnalysisRange(Component& component, const std::string& vstrObjectID,
                                       const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                       const std::string& vstrColumnPrefix);
orlan::Variant GetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
orlan::Variant GetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
// Over the flag EmployeeCompanyAnalysis and the codes
// ConsolidatedEmployeeCompanyAnalysis1 to 9, for the companies of employees.
orlan::Variant GetEmployeeCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                               const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                               const std::string& vstrColumnPrefix);
orlan::Variant GetEmployeeCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                               const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                               const std::string& vstrColumnPrefix);
// Over the flag ProjectCompanyAnalysis and the codes
// ConsolidatedProjectCompanyAnalysis1 to 9, for the companies of projects.
orlan::Variant GetProjectCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                              const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                              const std::string& vstrColumnPrefix);
orlan::Variant GetProjectCompanyAnalysisRange(Component& component, const std::string& vstrObjectID,
                                              const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                              const std::string& vstrColumnPrefix);
// Over the flag TimesheetEmployeeAnalysis and its codes 1 to 9, as
// conditions on EMPLOYEE_1.ConsolidatedAnalysisCode1 to 9.
orlan::Variant GetTimesheetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                 const orlan::Variant& vstrSQL);
orlan::Variant GetTimesheetEmployeeAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                 const orlan::data::Statement& vstrSQL);
// Over the flag SupplierAnalysis and its codes 1 to 9.
orlan::Variant GetSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
orlan::Variant GetSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                        const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                        const std::string& vstrColumnPrefix);
// Always the object's menu rows, over SERVICES.ConsolidatedAnalysisCode1 to 9.
orlan::Variant GetServiceAnalysisRange(Component& component, const std::string& vstrObjectID);

// Over the flag ConsolidatedSupplierAnalysis and the codes
// ConsolidatedSupplierAnalysis1 to 9, as conditions on the table's
// ConsolidatedAnalysisCode1 to 9 (after the prefix); reported under "-006".
orlan::Variant GetConsolidatedSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                    const orlan::Variant& vstrSQL, const std::string& vstrTableName,
                                                    const std::string& vstrColumnPrefix);
orlan::Variant GetConsolidatedSupplierAnalysisRange(Component& component, const std::string& vstrObjectID,
                                                    const orlan::data::Statement& vstrSQL, const std::string& vstrTableName,
                                                    const std::string& vstrColumnPrefix);

// The object's financial period range (FromFinancialYear/FromPeriod to
// ToFinancialYear/ToPeriod of its criteria row) as a condition over the
// table's year and period text columns: one group per year, joined by " OR "
// without outer parentheses, each year between its first and last period
// in the default calendar. Raises what fails (no criteria row, a Null in
// it, a year the calendar lacks): the caller reports it.
std::string GetFinancialPeriodRangeFilter(Component& component, const std::string& vstrObjectID,
                                          const std::string& vstrTableName, const std::string& vstrYearColumn,
                                          const std::string& vstrPeriodColumn);
// The statements of a year's last (MaxOfFinancialPeriod) and first
// (MinOfFinancialPeriod) period in the default calendar, the year bound.
orlan::data::Statement SelectLastFinancialPeriodOfYear(const std::string& vstrFinancialYear);
orlan::data::Statement SelectFirstFinancialPeriodOfYear(const std::string& vstrFinancialYear);

}  // namespace OrlanShared::modReport
