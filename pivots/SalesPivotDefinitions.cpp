#include "SalesPivotDefinitions.h"

#include "PivotColumns.h"

namespace CrossTabBuilder {
namespace {

using Kind = PivotColumnKind;

PivotWorkTable MgtPeriodSalesTable() {
    return {"wkMgtPeriodSalesAnalysis", "wkmpUniqueID", "wkmpSystemUserID", "wkmpSystemPID", ""};
}

}  // namespace

PivotDefinition MgtPeriodBillableHoursPivot() {
    return {"PRJFR010",
            "COMCL076",
            "vwORLANPRJFR010_MgtPeriodBillableHoursByRatioPart1",
            {{"Year", "Management Year", Kind::Digits},
             {"Period", "Management Period", Kind::Digits},
             {"WeekEndDate", "Week End", Kind::Date, "Week End Date"},
             {"Day", "Todays Date", Kind::Date, "Day"},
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
              "''), ' ', COALESCE(EMPLOYEE.Surname, '')) END",
              Kind::Text, "Supervisor"},
             {"CustomerQuoteNumber", "Quote Number"},
             {"ServiceChargeBasis", "Charge Basis"},
             {"ChargeProcessDescription", "Charge Approval Process"},
             {"ChargeProcessStageDescription", "Charge Approval Stage"},
             {"wkmpChargeApproverName", "Approver"},
             {"wkmpServiceDescription", "SERVICES.Description", Kind::Text, "Service"},
             {"Billable", "Billable", Kind::Number},
             {"wkmpBillableHours", "BillableHrs", Kind::Double, "Billable Hours"},
             {"wkmpTotalHours", "TotalHrs", Kind::Double, "Total Hours"},
             {"wkmpEmployeeCompanyID", "EmployeeCompanyID", Kind::Number, "Employee Company ID"},
             {"wkmpEmployeeCompanyName", "Employee Company Name", Kind::Text, "Employee Company"},
             {"wkmpProjectCompanyID", "ProjectCompanyID", Kind::Number, "Project Company ID"},
             {"wkmpProjectCompanyName", "Project Company Name", Kind::Text, "Project Company"}},
            MgtPeriodSalesTable(),
            {{"Employee Name", "Customer Name"}, {"Management Year", "Management Period"}, {"Billable Hours", "Total Hours"}}};
}

PivotDefinition MgtPeriodSalesAnalysisPivot() {
    return {"PRJFR009",
            "COMCL051",
            "vwORLANPRJFR009",
            {{"Year", "Year", Kind::Digits, "Management Year"},
             {"Period", "Period", Kind::Digits, "Management Period"},
             {"Week", "Week", Kind::Number},
             {"WeekEndDate", "Week End Date", Kind::Date},
             {"Day", "Todays Date", Kind::Date, "Day"},
             {"EmployeeNumber", "Employee Number"},
             {"ProjectCode", "Project Code"},
             {"ServiceID", "ServiceID", Kind::Text, "Service"},
             {"WorkType", "Work Type", Kind::Number},
             {"WorkId", "Work Id"},
             // A single space for any work type but 1 and 3; the class writes those.
             {"SPRReferenceNumber", "' '", Kind::Text, "Reference Number"},
             {"Billable", "BillableInteger", Kind::Number, "Billable"},
             {"Hours", "Hours", Kind::Double},
             {"CustomerQuoteNumber", "CustomerQuoteNumber", Kind::Text, "Quote Number"},
             {"ServiceChargeBasis", "ServiceChargeBasis", Kind::Text, "Charge Basis"},
             {"ChargeApprovalProcessID", "TimeApprovalChargeProcessID", Kind::Number, "Charge Approval Process ID"},
             {"ChargeApprovalStageID", "TimeApprovalChargeStageID", Kind::Number, "Charge Approval Stage ID"},
             {"ChargeApprovalType", "ptasApproverType", Kind::Text, "Approver Type"},
             {"ChargeApprovalTypeCode", "ptasApproverTypeCode", Kind::Text, "Approver Type Code"},
             {"ChargeApprovalCustomerContact", "ptasApproverCustomerContact", Kind::Number, "Approver Customer Contact"},
             {"ChargeApprovalEmployeeNumber", "ptasApproverEmployeeNumber", Kind::Text, "Approver Employee Number"},
             {"ChargeProcessName", "tiapProcessName", Kind::Text, "Charge Approval Process Name"},
             {"ChargeProcessDescription", "ptapProcessDescription", Kind::Text, "Charge Approval Process"},
             {"ChargeProcessStageDescription", "tiasProcessStageDescription", Kind::Text, "Charge Approval Stage"},
             {"wkmpCustomerCode", "Customer Code"},
             {"wkmpCustomerName", "Customer Name"},
             {"wkmpProjectTitle", "Project Title"},
             {"wkmpProjectCategoryName", "Project Category Name", Kind::Text, "Project Category"},
             {"wkmpLineOfBusinessDescription", "Project Line Of Business Description", Kind::Text, "Project Line Of Business"},
             {"wkmpProjectProfitCentreDescription", "Project Profit Centre Description", Kind::Text, "Project Profit Centre"},
             {"wkmpEmployeeName", "Employee Name"},
             {"wkmpEmployeeProfitCentreDescription", "Employee Profit Centre Description", Kind::Text, "Employee Profit Centre"},
             {"wkmpEmployeeLineOfBusinessDescription", "Employee Line Of Business Description", Kind::Text,
              "Employee Line Of Business"},
             {"wkmpEmploymentBasisDescription", "Employment Basis Description", Kind::Text, "Employment Basis"},
             {"wkmpEmployeeSupervisorCode", "Employee Supervisor", Kind::Text, "Supervisor"},
             {"wkmpEmployeeCompanyID", "Company.CompanyID", Kind::Number, "Employee Company ID"},
             {"wkmpEmployeeCompanyName", "Company.CompanyName", Kind::Text, "Employee Company"},
             {"wkmpProjectCompanyID", "Company_1.CompanyID", Kind::Number, "Project Company ID"},
             {"wkmpProjectCompanyName", "Company_1.CompanyName", Kind::Text, "Project Company"}},
            MgtPeriodSalesTable(),
            {{"Employee Name", "Project Code"}, {"Week End Date"}, {"Hours"}}};
}

PivotDefinition ProjectSalesAnalysisPivot() {
    std::vector<PivotColumn> columns;
    auto add = [&](const char* work, Kind kind, const char* caption, std::string source = {}) {
        if (source.empty()) source = std::string("ProjectPeriodSalesAnalysis.") + work;
        columns.push_back({work, source, kind, caption});
    };
    add("ItemType", Kind::Text, "Item Type");
    add("MiscDescription", Kind::Text, "Description");
    add("CustomerCode", Kind::Text, "Customer Code");
    add("Category", Kind::Text, "Project Category Code");
    add("LineOfBusinessCode", Kind::Text, "Project Line Of Business Code");
    add("ProfitCentre", Kind::Text, "Project Profit Centre Code");
    add("ProjectCode", Kind::Text, "Project Code");
    add("EmployeeNumber", Kind::Text, "Employee Number");
    add("ServiceID", Kind::Text, "Service");
    add("PurchaseProductCode", Kind::Text, "Product Code");
    add("FinancialYear", Kind::Digits, "Financial Year");
    add("FinancialPeriod", Kind::Digits, "Financial Period");
    add("CreditorsInvoiceAmount", Kind::Money, "Creditors Invoices");
    add("InvoiceSalesAmount", Kind::Money, "Invoice Sales");
    add("ProjectMargin", Kind::Money, "Project Margin");
    add("ProjectMarginPercent", Kind::Number, "Project Margin %");
    add("CustomerName", Kind::Text, "Customer Name");
    add("CategoryName", Kind::Text, "Project Category");
    add("LineOfBusinessDescription", Kind::Text, "Project Line Of Business");
    add("ProfitCentreDescription", Kind::Text, "Project Profit Centre");
    add("ProjectTitle", Kind::Text, "Project Title");
    add("EmployeeFirstName", Kind::Text, "Employee First Name");
    add("EmployeeSurname", Kind::Text, "Employee Surname");
    add("ServiceDescription", Kind::Text, "Service Description");
    add("PurchaseProductDescription", Kind::Text, "Product");
    add("CalendarText", Kind::Text, "Period");
    add("ShortCalendarText", Kind::Text, "Short Period");
    add("EmployeeLineOfBusinessDescription", Kind::Text, "Employee Line Of Business");
    add("ProjectCompanyName", Kind::Text, "Project Company", "Company.CompanyName");
    add("TimesheetCostedHours", Kind::Double, "Timesheet Costed Hours");
    add("TimesheetBillableHours", Kind::Double, "Timesheet Billable Hours");
    // The hours and flags of each pass: the class writes them.
    columns.push_back({"TimesheetHours", "", Kind::Double, "Timesheet Hours"});
    columns.push_back({"Billable", "", Kind::Text, "Billable"});
    columns.push_back({"Costed", "", Kind::Text, "Costed"});
    return {"PRJFR011", "COMCL022", "ProjectPeriodSalesAnalysis", columns,
            {"wkProjectSalesAnalysis", "wpsaUniqueID", "wpsaSystemUserID", "wpsaSystemPID", ""},
            {{"Customer Name", "Project Code"}, {"Financial Year", "Financial Period"}, {"Invoice Sales", "Project Margin"}}};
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
        columns.push_back({"wkgpTextField" + std::to_string(++field), text, TextColumnKind(text)});
    columns.push_back({"wkgpMoneyField1", amountColumn, Kind::Money});
    return {pivotId, componentCode, view, columns, {},
            {{"Sales Person Name", "Customer Name"}, {"Financial Year", "Financial Period"}, {amountColumn}}};
}

std::string MappedSourceSql(const PivotDefinition& pivot, const PivotColumn& column) {
    if (column.sourceColumn.find_first_of(".('") != std::string::npos) return column.sourceColumn;
    return SourceColumnSql(pivot, column);
}

}  // namespace CrossTabBuilder
