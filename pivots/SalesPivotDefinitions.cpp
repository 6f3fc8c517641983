#include "SalesPivotDefinitions.h"

namespace CrossTabBuilder {
namespace {

using Kind = PivotColumnKind;

PivotWorkTable MgtPeriodSalesTable() {
    return {"wkMgtPeriodSalesAnalysis", "wkmpUniqueID", "wkmpSystemUserID", "wkmpSystemPID", "", true};
}

}  // namespace

PivotDefinition MgtPeriodBillableHoursPivot() {
    return {"PRJFR010",
            "COMCL076",
            "vwORLANPRJFR010_MgtPeriodBillableHoursByRatioPart1",
            {{"Year", "Management Year"},
             {"Period", "Management Period"},
             {"WeekEndDate", "Week End", Kind::Date},
             {"Day", "Todays Date", Kind::Date},
             {"wkmpCustomerCode", "Customer Code"},
             {"wkmpCustomerName", "Customer Name"},
             {"ProjectCode", "Project Code"},
             {"wkmpProjectTitle", "Project Title"},
             {"wkmpProjectCategoryName", "Project Category"},
             {"wkmpLineOfBusinessDescription", "Project Line Of Business"},
             {"wkmpProjectProfitCentreDescription", "Project Profit Centre"},
             {"EmployeeNumber", "Employee Number"},
             {"wkmpEmployeeName", "Employee Name"},
             {"wkmpEmployeeLineOfBusinessDescription", "Employee Line Of Business"},
             {"wkmpEmployeeProfitCentreDescription", "Employee Profit Centre"},
             {"wkmpEmploymentBasisDescription", "Employment Basis"},
             // Null for a line whose supervisor has no EMPLOYEE row.
             {"wkmpSupervisorName",
              "CASE WHEN EMPLOYEE.\"Employee Number\" IS NULL THEN NULL ELSE CONCAT(COALESCE(EMPLOYEE.\"First Name\", "
              "''), ' ', COALESCE(EMPLOYEE.Surname, '')) END"},
             {"CustomerQuoteNumber", "Quote Number"},
             {"ServiceChargeBasis", "Charge Basis"},
             {"ChargeProcessDescription", "Charge Approval Process"},
             {"ChargeProcessStageDescription", "Charge Approval Stage"},
             {"wkmpChargeApproverName", "Approver"},
             {"wkmpServiceDescription", "SERVICES.Description"},
             {"Billable", "Billable", Kind::Number},
             {"wkmpBillableHours", "BillableHrs", Kind::Double},
             {"wkmpTotalHours", "TotalHrs", Kind::Double},
             {"wkmpEmployeeCompanyID", "EmployeeCompanyID", Kind::Number},
             {"wkmpEmployeeCompanyName", "Employee Company Name"},
             {"wkmpProjectCompanyID", "ProjectCompanyID", Kind::Number},
             {"wkmpProjectCompanyName", "Project Company Name"}},
            MgtPeriodSalesTable()};
}

PivotDefinition MgtPeriodSalesAnalysisPivot() {
    return {"PRJFR009",
            "COMCL051",
            "vwORLANPRJFR009",
            {{"Year", "Year"},
             {"Period", "Period"},
             {"Week", "Week", Kind::Number},
             {"WeekEndDate", "Week End Date", Kind::Date},
             {"Day", "Todays Date", Kind::Date},
             {"EmployeeNumber", "Employee Number"},
             {"ProjectCode", "Project Code"},
             {"ServiceID", "ServiceID"},
             {"WorkType", "Work Type", Kind::Number},
             {"WorkId", "Work Id"},
             // A single space for any work type but 1 and 3; the class writes those.
             {"SPRReferenceNumber", "' '"},
             {"Billable", "BillableInteger", Kind::Number},
             {"Hours", "Hours", Kind::Double},
             {"CustomerQuoteNumber", "CustomerQuoteNumber"},
             {"ServiceChargeBasis", "ServiceChargeBasis"},
             {"ChargeApprovalProcessID", "TimeApprovalChargeProcessID", Kind::Number},
             {"ChargeApprovalStageID", "TimeApprovalChargeStageID", Kind::Number},
             {"ChargeApprovalType", "ptasApproverType"},
             {"ChargeApprovalTypeCode", "ptasApproverTypeCode"},
             {"ChargeApprovalCustomerContact", "ptasApproverCustomerContact", Kind::Number},
             {"ChargeApprovalEmployeeNumber", "ptasApproverEmployeeNumber"},
             {"ChargeProcessName", "tiapProcessName"},
             {"ChargeProcessDescription", "ptapProcessDescription"},
             {"ChargeProcessStageDescription", "tiasProcessStageDescription"},
             {"wkmpCustomerCode", "Customer Code"},
             {"wkmpCustomerName", "Customer Name"},
             {"wkmpProjectTitle", "Project Title"},
             {"wkmpProjectCategoryName", "Project Category Name"},
             {"wkmpLineOfBusinessDescription", "Project Line Of Business Description"},
             {"wkmpProjectProfitCentreDescription", "Project Profit Centre Description"},
             {"wkmpEmployeeName", "Employee Name"},
             {"wkmpEmployeeProfitCentreDescription", "Employee Profit Centre Description"},
             {"wkmpEmployeeLineOfBusinessDescription", "Employee Line Of Business Description"},
             {"wkmpEmploymentBasisDescription", "Employment Basis Description"},
             {"wkmpEmployeeSupervisorCode", "Employee Supervisor"},
             {"wkmpEmployeeCompanyID", "Company.CompanyID", Kind::Number},
             {"wkmpEmployeeCompanyName", "Company.CompanyName"},
             {"wkmpProjectCompanyID", "Company_1.CompanyID", Kind::Number},
             {"wkmpProjectCompanyName", "Company_1.CompanyName"}},
            MgtPeriodSalesTable()};
}

PivotDefinition ProjectSalesAnalysisPivot() {
    std::vector<PivotColumn> columns;
    for (const char* text : {"ItemType", "MiscDescription", "CustomerCode", "Category", "LineOfBusinessCode",
                             "ProfitCentre", "ProjectCode", "EmployeeNumber", "ServiceID", "PurchaseProductCode",
                             "FinancialYear", "FinancialPeriod"})
        columns.push_back({text, std::string("ProjectPeriodSalesAnalysis.") + text});
    for (const char* amount : {"CreditorsInvoiceAmount", "InvoiceSalesAmount", "ProjectMargin"})
        columns.push_back({amount, std::string("ProjectPeriodSalesAnalysis.") + amount, Kind::Money});
    columns.push_back({"ProjectMarginPercent", "ProjectPeriodSalesAnalysis.ProjectMarginPercent", Kind::Number});
    for (const char* text : {"CustomerName", "CategoryName", "LineOfBusinessDescription", "ProfitCentreDescription",
                             "ProjectTitle", "EmployeeFirstName", "EmployeeSurname", "ServiceDescription",
                             "PurchaseProductDescription", "CalendarText", "ShortCalendarText",
                             "EmployeeLineOfBusinessDescription"})
        columns.push_back({text, std::string("ProjectPeriodSalesAnalysis.") + text});
    columns.push_back({"ProjectCompanyName", "Company.CompanyName"});
    for (const char* hours : {"TimesheetCostedHours", "TimesheetBillableHours"})
        columns.push_back({hours, std::string("ProjectPeriodSalesAnalysis.") + hours, Kind::Double});
    // The hours and flags of each pass: the class writes them.
    columns.push_back({"TimesheetHours", "", Kind::Double});
    columns.push_back({"Billable", ""});
    columns.push_back({"Costed", ""});
    return {"PRJFR011", "COMCL022", "ProjectPeriodSalesAnalysis", columns,
            {"wkProjectSalesAnalysis", "wpsaUniqueID", "wpsaSystemUserID", "wpsaSystemPID", "", true}};
}

PivotDefinition SalesSplitPivot(const char* pivotId, const char* componentCode, const char* view,
                                const char* amountColumn) {
    std::vector<PivotColumn> columns;
    int field = 0;
    for (const char* text :
         {"Financial Year", "Financial Period", "Customer Code", "Customer Name", "Project Code", "Project Title",
          "Project Line Of Business", "Project Category", "Project Profit Centre", "Product", "Service", "Employee",
          "Employee Profit Centre", "Employment Basis", "Software Product", "ItemType", "Sales Person Name",
          "Employee Line Of Business"})
        columns.push_back({"wkgpTextField" + std::to_string(++field), text});
    columns.push_back({"wkgpMoneyField1", amountColumn, Kind::Money});
    return {pivotId, componentCode, view, columns};
}

std::string MappedSourceSql(const PivotDefinition& pivot, const PivotColumn& column) {
    if (column.sourceColumn.find_first_of(".('") != std::string::npos) return column.sourceColumn;
    return SourceColumnSql(pivot, column);
}

}  // namespace CrossTabBuilder
