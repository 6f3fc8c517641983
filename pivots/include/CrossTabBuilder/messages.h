#pragma once

// The texts the pivot classes of CrossTabBuilder show and log.
namespace CrossTabBuilder::messages {

// Progress captions.
inline constexpr const char* kPreparingPivot = "Preparing Pivot Table...";
inline constexpr const char* kGeneratingPivot = "Generating Pivot Table...";

// Error texts of the standard members: ":- " + verb + pivot id + noun.
inline constexpr const char* kGenerateTextStart = ":- Generating ";
inline constexpr const char* kGenerateTextEnd = " Workfile.";
inline constexpr const char* kCheckTextStart = ":- Check ";
inline constexpr const char* kCheckTextEnd = " Generated.";
inline constexpr const char* kDeleteTextStart = ":- Delete ";
inline constexpr const char* kDeleteTextEnd = " Generated.";

// Why a generate stops before it sends anything.
inline constexpr const char* kNoCriteriaRow = "No report criteria were saved for the pivot.";
inline constexpr const char* kNoPeriodBound = "A financial period bound of the criteria has neither year nor period.";
inline constexpr const char* kNoWeekEndBound = "A week-end date bound of the criteria is empty.";
inline constexpr const char* kNoCompanyRange = "The employee company analysis range could not be read.";
inline constexpr const char* kClearingFailed = "The earlier rows of the pivot could not be deleted.";
inline constexpr const char* kNoSetBasedInsert = "The pivot is not filled by one insert.";

// The employee hours pivots.
inline constexpr const char* kNoServiceDateBound = "A service date bound of the criteria is empty.";
inline constexpr const char* kGeneratingForecastHours = "Generating Forecast Hours...";
inline constexpr const char* kGeneratingAvailableHours = "Generating Available Hours...";
inline constexpr const char* kForecastTextEnd = " Forecast Workfile.";
inline constexpr const char* kNoActualStep = "The actual hours were not generated on this object first.";

// The module routines.
inline constexpr const char* kServiceUnitPoint = "COMMD010";
inline constexpr const char* kServiceUnitText = ":- Get Service Unit Minutes.";
inline constexpr const char* kProjectCompanyRangePoint = "COMMD009";
inline constexpr const char* kProjectCompanyRangeText = ":- Error getting Project Company Analysis Range.";

// The sales pivots: management period sales analysis, project sales
// analysis and the sales-person splits.
inline constexpr const char* kNoProjectCompanyRange = "The project company analysis range could not be read.";
inline constexpr const char* kNoDayBound = "A day bound of the criteria is empty.";
inline constexpr const char* kNoFinancialPeriod = "A financial year or period of the criteria is empty.";
inline constexpr const char* kChargeProcessType = "CHG";
inline constexpr const char* kPostedHoursOnly = "Posted";
inline constexpr const char* kSeveralRequests = "MULTIPLE";
inline constexpr const char* kUpdateStepText = ":- Update PRJFR009 Workfile.";
inline constexpr const char* kBillableHoursPivot = "Employee Actual Hours Billable";
inline constexpr const char* kCostedHoursPivot = "Employee Actual Hours Costed";
inline constexpr const char* kInsertPassText = ":- Billable Hours PRJFR011.";
inline constexpr const char* kSplitGenerateText005 = ":- Error Generating PRJFR005 Workfile.";
inline constexpr const char* kSplitGenerateText004 = ":- Generating PRJFR004 Workfile.";
inline constexpr const char* kSplitSalesPersonText = ":- Error Generating Actual Split By Sales Person.";
inline constexpr const char* kSplitRowText = ":- Error Updating PIVOT Mapping Workfile.";
// The budget pivots: a failed read of the utilisation budgets or of the
// periods' dates.
inline constexpr const char* kEmployeeUtilisationText = ":- Error Getting Employee Budget Period Utilisation.";
inline constexpr const char* kProfitCentreUtilisationText =
    ":- Error Getting Employee Profit Centre Budget Period Utilisation.";
inline constexpr const char* kPeriodWithoutDates = "A financial period of the range has no start or end date.";

// The forecast pivots.
inline constexpr const char* kForecastGenerating = "Generating Workfile, Please Wait...";
inline constexpr const char* kForecastPeriodCaptionStart = "Generating Workfile for ";
inline constexpr const char* kForecastPeriodCaptionEnd = ", Please Wait...";
inline constexpr const char* kForecastPeriodNotHeld = "The default financial calendar does not hold the period.";
inline constexpr const char* kForecastPeriodNotHeldText = ":- Financial Period Not In The Default Calendar.";
inline constexpr const char* kForecastPercentageText = ":- Error getting period percentage.";
inline constexpr const char* kForecastACRevenueText = ":- Error Generating Forecast AC Revenue.";
inline constexpr const char* kForecastTMRevenueText = ":- Error Generating Forecast AC Revenue.";
inline constexpr const char* kForecastTMQuoteText = ":- Error Generating Forecast TM Quote Revenue.";
inline constexpr const char* kForecastTMOrderText = ":- Error Generating Forecast TM Order Revenue.";
inline constexpr const char* kForecastBillingsText = ":- Error Generating Forecast AC and TM Billings.";
inline constexpr const char* kForecastACBillingsText = ":- Error Generating Forecast AC Billings.";
inline constexpr const char* kForecastTMQuoteBillingsText = ":- Error Generating Forecast TM Quote Billings.";
inline constexpr const char* kForecastTMOrderBillingsText = ":- Error Generating Forecast TM Order Billings.";

}  // namespace CrossTabBuilder::messages
