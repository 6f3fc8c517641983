// Look-ups of approvers' names.
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "Support.h"
#include "Trapped.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/Value.h"

namespace HoursCapture {

using namespace approval;
using OrlanShared::modStringHandler::NzLong;
using OrlanShared::modStringHandler::NzString;
using orlan::Variant;

namespace {

orlan::data::Statement EmployeeNameQuery(const std::string& employeeNumber) {
    return {"SELECT EMPLOYEE.\"First Name\", EMPLOYEE.Surname FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = ?",
            {employeeNumber}};
}

}  // namespace

std::string clsTimesheetApproval::pGetProjectTAPApproverName(const Variant& strProjectCode,
                                                             const std::string& strProcessType, long lngProcessID,
                                                             long lngProcessStageID,
                                                             const std::string& strEmployeeNumber) {
    return Trapped("-019", messages::kErrorProjectApproverName, std::string(), [&]() -> std::string {
        mstatement = {"SELECT * FROM ProjectTimesheetAppProStages WHERE ProjectTimesheetAppProStages.ptasProjectCode = ?"
                      " AND ProjectTimesheetAppProStages.ptasProcessType = ?"
                      " AND ProjectTimesheetAppProStages.ptasProcessID = ?"
                      " AND ProjectTimesheetAppProStages.ptasProcessStageID = ?",
                      {NzString(strProjectCode), strProcessType, lngProcessID, lngProcessStageID}};
        Variant type, employee, customer, contact, company;
        {
            OrlanShared::support::ScopedRecordset stage(ThisComponent());
            stage.OpenLookUp(mstatement);
            if (stage.Empty()) return {};
            type = (*stage)["ptasApproverType"].Value();
            employee = (*stage)["ptasApproverEmployeeNumber"].Value();
            customer = (*stage)["ptasApproverTypeCode"].Value();
            contact = (*stage)["ptasApproverCustomerContact"].Value();
            company = (*stage)["CompanyID"].Value();
        }
        const std::string approverType = NzString(type);
        if (approverType == "EMPLOYEE") {
            if (employee.IsNull()) return {};
            return FullName(EmployeeNameQuery(orlan::CStr(employee)), "First Name", "Surname");
        }
        if (approverType == "CUSTOMER") {
            if (contact.IsNull() || customer.IsNull()) return {};
            return FullName({"SELECT CustomerContacts.FirstName, CustomerContacts.LastName FROM CustomerContacts "
                             "WHERE CustomerContacts.CompanyID = ? AND CustomerContacts.CustomerCode = ?"
                             " AND CustomerContacts.PeopleKey = ?",
                             {NzLong(company), orlan::CStr(customer), NzLong(contact)}},
                            "FirstName", "LastName");
        }
        if (approverType == "SUPER") {
            const std::optional<Variant> supervisor = FirstLookUpValue(
                {"SELECT EMPLOYEE.Supervisor FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = ?", {strEmployeeNumber}});
            if (!supervisor) return {};
            return FullName(EmployeeNameQuery(NzString(*supervisor)), "First Name", "Surname");
        }
        return {};
    });
}

std::string clsTimesheetApproval::pGetTimesheetApprovalApproverName(const std::string& strApproverType,
                                                                    const std::string& strApproverTypeCode,
                                                                    long lngApproverCustomerContact,
                                                                    const std::string& strApproverEmployeeNumber) {
    orlan::data::Statement statement;
    if (strApproverType == "CUSTOMER")
        statement = {"SELECT " +
                         orlan::data::SqlConcat({"CustomerContacts.FirstName", "' '", "CustomerContacts.LastName"}) +
                         " AS Name FROM CustomerContacts WHERE CustomerContacts.CompanyID = ?"
                         " AND CustomerContacts.CustomerCode = ? AND CustomerContacts.PeopleKey = ?",
                     {ThisComponent().vlngCompanyID, strApproverTypeCode, lngApproverCustomerContact}};
    else if (strApproverType == "EMPLOYEE")
        statement = {"SELECT " + orlan::data::SqlConcat({"EMPLOYEE.\"First Name\"", "' '", "EMPLOYEE.Surname"}) +
                         " AS Name FROM EMPLOYEE WHERE EMPLOYEE.\"Employee Number\" = ?",
                     {strApproverEmployeeNumber}};
    else
        return {};
    return Trapped("-025", messages::kErrorApproverName, std::string(), [&] {
        const std::optional<Variant> name = FirstLookUpValue(statement);
        return name ? NzString(*name) : std::string();
    });
}

}  // namespace HoursCapture
