#include "DemoPeriods.h"

#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

std::string LastPostedPeriod(const DemoContext& demo, const std::string& year) {
    data::Recordset last;
    last.OpenResult(demo.connection
                        ->QueryEach({{"SELECT MAX(FinancialPeriodProcessing.FinancialPeriod) FROM FinancialPeriodProcessing "
                                      "INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = "
                                      "FinancialPeriodProcessing.CalendarType WHERE FinancialCalendarTypes.DefaultTypeFlag = 1 "
                                      "AND FinancialPeriodProcessing.CompanyID = ? AND FinancialPeriodProcessing.FinancialYear = ? "
                                      "AND FinancialPeriodProcessing.TimesheetPostedDate IS NOT NULL",
                                      {Variant(sample::kSampleCompanyID), Variant(year)}}})
                        .front(),
                    demo.connection);
    return last.IsEOF() || last.Fields(0L).Value().IsNull() ? std::string() : CStr(last.Fields(0L).Value());
}

}  // namespace orlan::host::demo
