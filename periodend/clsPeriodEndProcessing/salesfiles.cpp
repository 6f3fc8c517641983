// A posted line's hours in the sales files and the employee's day. Each step
// reports its own failure, which fails the timesheet.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "SalesFile.h"
#include "Support.h"
#include "orlan/value/Value.h"

#include <functional>

namespace CycleCloser {

using namespace periodend;
using orlan::Variant;

namespace {

bool IsSet(const Variant& flag) { return !flag.IsNull() && orlan::CBool(flag); }

std::string ServiceKey(const Variant& service) { return service.IsNull() ? messages::kNoService : orlan::CStr(service); }

// The hours of the costed (true) or billable (false) step of a pair: a new
// row takes the line's total with its side's hours; a found row takes only
// what the step adds.
void AddPairHours(SalesFilePosting& posting, bool costed, bool booBillable, bool booCosted, double hours) {
    const double billableHours = !costed && booBillable ? hours : 0;
    const double costedHours = costed && booCosted ? hours : 0;
    posting.created.emplace_back("TimesheetBillableHours", billableHours);
    posting.created.emplace_back("TimesheetCostedHours", costedHours);
    posting.created.emplace_back("TimesheetTotalHours", hours);
    if (costed) {
        if (booCosted) posting.add.emplace_back("TimesheetCostedHours", hours);
        posting.add.emplace_back("TimesheetTotalHours", hours);
    } else if (booBillable) {
        posting.add.emplace_back("TimesheetBillableHours", hours);
    }
}

}  // namespace

void clsPeriodEndProcessing::PostTimeProjectPeriodSales(const std::string& strFinancialYear,
                                                        const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-041", messages::kErrorPostingTimeProjectSales, [&] {
        const double hours = orlan::CDbl(LineField("Hours"));
        const bool billable = IsSet(LineField("Billable")), costed = IsSet(LineField("Costed"));
        SalesFilePosting posting{"ProjectPeriodSales", SalesFormulas::Project,
                                 {{"ProjectCode", orlan::CStr(LineField("Project Code"))},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {},
                                 {{"TimesheetBillableHours", billable ? hours : 0.0},
                                  {"TimesheetCostedHours", costed ? hours : 0.0},
                                  {"TimesheetTotalHours", hours},
                                  {"CompanyID", LineField("ProjectCompanyID")}}};
        if (billable) posting.add.emplace_back("TimesheetBillableHours", hours);
        if (costed) posting.add.emplace_back("TimesheetCostedHours", hours);
        posting.add.emplace_back("TimesheetTotalHours", hours);
        mSalesFileBatch->Add(std::move(posting), "-041", messages::kErrorPostingTimeProjectSales);
    });
}

namespace {

SalesFilePosting EmployeeServicePosting(const std::string& year, const std::string& period, const Variant& project,
                                        const Variant& employee, const Variant& service) {
    return SalesFilePosting{"ProjectPeriodEmployeeServiceSales",
                            SalesFormulas::Project,
                            {{"ProjectCode", orlan::CStr(project)},
                             {"EmployeeNumber", orlan::CStr(employee)},
                             {"ServiceID", ServiceKey(service)},
                             {"FinancialYear", year},
                             {"FinancialPeriod", period}},
                            {},
                            {}};
}

}  // namespace

void clsPeriodEndProcessing::PostTimeEmployeeServiceSalesCosted(const std::string& strFinancialYear,
                                                                const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-042", messages::kErrorPostingEmployeeServiceSales, [&] {
        SalesFilePosting posting = EmployeeServicePosting(strFinancialYear, strFinancialPeriod,
                                                          LineField("Project Code"), LineField("Employee Number"),
                                                          LineField("ServiceID"));
        AddPairHours(posting, true, IsSet(LineField("Billable")), IsSet(LineField("Costed")),
                     orlan::CDbl(LineField("Hours")));
        posting.created.emplace_back("CompanyID", LineField("ProjectCompanyID"));
        mSalesFileBatch->Add(std::move(posting), "-042", messages::kErrorPostingEmployeeServiceSales);
    });
}

void clsPeriodEndProcessing::PostTimeEmployeeServiceSalesBillable(const std::string& strFinancialYear,
                                                                  const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-043", messages::kErrorPostingEmployeeServiceSales, [&] {
        SalesFilePosting posting = EmployeeServicePosting(strFinancialYear, strFinancialPeriod,
                                                          LineField("Project Code"), LineField("Employee Number"),
                                                          LineField("ServiceID"));
        AddPairHours(posting, false, IsSet(LineField("Billable")), IsSet(LineField("Costed")),
                     orlan::CDbl(LineField("Hours")));
        posting.created.emplace_back("CompanyID", LineField("ProjectCompanyID"));
        mSalesFileBatch->Add(std::move(posting), "-043", messages::kErrorPostingEmployeeServiceSales);
    });
}

namespace {

SalesFilePosting DetailPosting(const std::string& year, const std::string& period,
                               const std::function<Variant(const char*)>& field) {
    return SalesFilePosting{"ProjectPeriodEmployeeServiceSalesDetail",
                            SalesFormulas::Detail,
                            {{"ProjectCode", orlan::CStr(field("Project Code"))},
                             {"EmployeeNumber", orlan::CStr(field("Employee Number"))},
                             {"ServiceID", ServiceKey(field("ServiceID"))},
                             {"Billable", YesNo(field("Billable"))},
                             {"Costed", YesNo(field("Costed"))},
                             {"ServiceChargeBasis", OrSpace(field("ServiceChargeBasis"))},
                             {"ServiceCostBasis", OrSpace(field("ServiceCostBasis"))},
                             {"FinancialYear", year},
                             {"FinancialPeriod", period}},
                            {},
                            {}};
}

}  // namespace

void clsPeriodEndProcessing::PostTimeEmployeeServiceSalesDetailCosted(const std::string& strFinancialYear,
                                                                      const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-044", messages::kErrorPostingEmployeeServiceSalesDetail, [&] {
        SalesFilePosting posting = DetailPosting(strFinancialYear, strFinancialPeriod,
                                                 [&](const char* name) { return LineField(name); });
        AddPairHours(posting, true, IsSet(LineField("Billable")), IsSet(LineField("Costed")),
                     orlan::CDbl(LineField("Hours")));
        posting.created.emplace_back("CompanyID", LineField("ProjectCompanyID"));
        mSalesFileBatch->Add(std::move(posting), "-044", messages::kErrorPostingEmployeeServiceSalesDetail);
    });
}

void clsPeriodEndProcessing::PostTimeEmployeeServiceSalesDetailBillable(const std::string& strFinancialYear,
                                                                        const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-045", messages::kErrorPostingEmployeeServiceSalesDetail, [&] {
        SalesFilePosting posting = DetailPosting(strFinancialYear, strFinancialPeriod,
                                                 [&](const char* name) { return LineField(name); });
        AddPairHours(posting, false, IsSet(LineField("Billable")), IsSet(LineField("Costed")),
                     orlan::CDbl(LineField("Hours")));
        posting.created.emplace_back("CompanyID", LineField("ProjectCompanyID"));
        mSalesFileBatch->Add(std::move(posting), "-045", messages::kErrorPostingEmployeeServiceSalesDetail);
    });
}

void clsPeriodEndProcessing::PostTimeSalesAnalysisCosted(const std::string& strFinancialYear,
                                                         const std::string& strFinancialPeriod) {
    PostTimeSalesAnalysis(true, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostTimeSalesAnalysisBillable(const std::string& strFinancialYear,
                                                           const std::string& strFinancialPeriod) {
    PostTimeSalesAnalysis(false, strFinancialYear, strFinancialPeriod);
}

void clsPeriodEndProcessing::PostTimeSalesAnalysis(bool booCosted, const std::string& strFinancialYear,
                                                   const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, booCosted ? "-046" : "-047",
            booCosted ? messages::kErrorPostingTimeSalesAnalysis : messages::kErrorPostingSalesAnalysis, [&] {
                SalesFilePosting posting{"ProjectPeriodSalesAnalysis",
                                         SalesFormulas::Project,
                                         {{"ProjectCode", orlan::CStr(LineField("Project Code"))},
                                          {"CustomerCode", mstrCustomerCode},
                                          {"ProductCode", std::string(" ")},
                                          {"ItemType", std::string(messages::kServiceItem)},
                                          {"EmployeeNumber", orlan::CStr(LineField("Employee Number"))},
                                          {"ServiceID", ServiceKey(LineField("ServiceID"))},
                                          {"PurchaseProductCode", std::string(" ")},
                                          {"MiscDescription", std::string(" ")},
                                          {"FinancialYear", strFinancialYear},
                                          {"FinancialPeriod", strFinancialPeriod}},
                                         {},
                                         {{"Category", mstrCategory}, {"ProfitCentre", mstrProfitCentre}}};
                AddPairHours(posting, booCosted, IsSet(LineField("Billable")), IsSet(LineField("Costed")),
                             orlan::CDbl(LineField("Hours")));
                const std::vector<std::pair<std::string, Variant>> described{
                    {"CustomerName", mstrCustomerName},
                    {"CategoryName", mstrCategoryName},
                    {"ProductDescription", Variant::Null()},
                    {"ProfitCentreDescription", mstrProfitCentreDescription},
                    {"ProjectTitle", mstrProjectTitle},
                    {"EmployeeFirstName", mstrEmployeeFirstName},
                    {"EmployeeSurname", mstrEmployeeSurname},
                    {"ServiceDescription", mstrServiceDescription},
                    {"PurchaseProductDescription", Variant::Null()},
                    {"CalendarText", mstrPostingCalendarText},
                    {"ShortCalendarText", mstrPostingShortCalendarText},
                    {"LineOfBusinessCode", mstrLineOfBusinessCode},
                    {"LineOfBusinessDescription", mstrLineOfBusinessDescription},
                    {"EmployeeProfitCentre", mstrEmployeeProfitCentre},
                    {"EmployeeProfitCentreDescription", mstrEmployeeProfitCentreDescription},
                    {"EmployeeLineOfBusinessCode", mstrEmployeeLineOfBusinessCode},
                    {"EmployeeLineOfBusinessDescription", mstrEmployeeLineOfBusinessDescription},
                    {"CompanyID", LineField("ProjectCompanyID")}};
                posting.created.insert(posting.created.end(), described.begin(), described.end());
                mSalesFileBatch->Add(std::move(posting), booCosted ? "-046" : "-047", booCosted ? messages::kErrorPostingTimeSalesAnalysis : messages::kErrorPostingSalesAnalysis);
            });
}

void clsPeriodEndProcessing::PostEmployeeDailyPerformanceHours(const std::string& strFinancialYear,
                                                               const std::string& strFinancialPeriod) {
    RunStep<StepFailed>(mstatement, "-048", messages::kErrorPostingDailyPerformance, [&] {
        const double hours = orlan::CDbl(LineField("Hours"));
        const bool billable = IsSet(LineField("Billable")), costed = IsSet(LineField("Costed"));
        const bool excluded = IsSet(LineField("ExcludeFromCapacity"));
        SalesFilePosting posting{"EmployeeDailyPerformanceHours",
                                 SalesFormulas::None,
                                 {{"EmployeeNumber", orlan::CStr(LineField("Employee Number"))},
                                  {"TodaysDate", orlan::CDate(LineField("Todays Date")).DatePart()},
                                  {"FinancialYear", strFinancialYear},
                                  {"FinancialPeriod", strFinancialPeriod}},
                                 {},
                                 {{"TimesheetBillableHours", billable ? hours : 0.0},
                                  {"TimesheetCostedHours", costed ? hours : 0.0},
                                  {"TimesheetTotalHours", hours},
                                  {"ExcludeFromCapacityHours", excluded ? hours : 0.0},
                                  {"EmployeeCompanyID", LineField("EmployeeCompanyID")}}};
        if (billable) posting.add.emplace_back("TimesheetBillableHours", hours);
        if (costed) posting.add.emplace_back("TimesheetCostedHours", hours);
        posting.add.emplace_back("TimesheetTotalHours", hours);
        if (excluded) posting.add.emplace_back("ExcludeFromCapacityHours", hours);
        mSalesFileBatch->Add(std::move(posting), "-048", messages::kErrorPostingDailyPerformance);
    });
}

}  // namespace CycleCloser
