/*
 * Holds fixed wording as inline constexpr pointers to string literals, so the translation units
 * that include it share one object per name and no source file has to define them. Nothing runs
 * here; a literal that begins or ends with a blank, a colon or a quote mark is shaped to be joined
 * to a name, code or date at that end. All names lie in one namespace, so two reports with the
 * same wording can carry it under two names. Each value is a plain pointer: == compares addresses,
 * not text, and + needs a std::string on one side.
 */
#pragma once

// The texts and codes the classes of AnalyticsBuilder log and write. Each
// class keeps its texts in a block of its own.
namespace AnalyticsBuilder::messages {

// ---- Utilisation work files (clsHRMFC030, clsHRMFC031).
inline constexpr const char* kUtilisationCode = "COMCL057";
inline constexpr const char* kWeeklyHoursCode = "COMCL058";
// The object IDs run in step with the two codes: COMCL057 goes with HRMFC030 and COMCL058 with
// HRMFC031. Change a pair together, or a log entry carries the code of one class and the ID of the
// other.
inline constexpr const char* kUtilisationObjectID = "HRMFC030";
inline constexpr const char* kWeeklyHoursObjectID = "HRMFC031";
// The leading ":- " makes this a continuation: it reads properly only behind a text that says
// where the error arose. The other texts that begin this way follow the same pattern, while the
// condition texts further down are full sentences and stand alone.
inline constexpr const char* kErrorGeneratingWorkfile = ":- Error generating workfile.";
inline constexpr const char* kErrorDeterminingPeriodsToReport = ":- Error Determining no of Periods to report on.";
inline constexpr const char* kErrorDeterminingPeriodsInYear = ":- Error Determining Periods In Year.";
inline constexpr const char* kErrorGettingWeekEndDates = ":- Error getting Weekd End Dates.";
// Utilisation and capacity each have a period text and a week text. The pair must be kept apart by
// the basis of the run, since the wording is what tells a log reader which of the two lookups
// failed.
inline constexpr const char* kErrorGettingPeriodUtilisation = ":- Error getting Employee Period Utilisation.";
inline constexpr const char* kErrorGettingWeekUtilisation = ":- Error getting Employee Week End Utilisation.";
inline constexpr const char* kErrorGettingPeriodCapacity = ":- Error getting Employee Period Capacity.";
inline constexpr const char* kErrorGettingWeekCapacity = ":- Error getting Employee Week End Capacity.";
// Conditions that stop a generation or leave a week out; each names what it concerns.
inline constexpr const char* kCriteriaMissing = "The report criteria of this logon could not be read.";
// Differs from kCriteriaMissing in how far the run got: there the criteria could not be read at
// all, here they were read but name no range.
inline constexpr const char* kRangeMissing = "The report criteria give no range to report on.";
// Ends in a colon and a blank so that the refused list can follow and be seen in the log. By this
// wording ('A1','B2') has the accepted shape, while A1,B2 lacks both the parentheses and the
// quotes.
inline constexpr const char* kProfitCentreListRefused =
    "The profit-centre list is not a parenthesised list of quoted codes: ";
// The second half is a promise to the reader, so the text fits only at a point before the first
// row is written. Used after an insert it would be untrue.
inline constexpr const char* kWorkfileNotCleared =
    "The logon's earlier rows could not be cleared when the report was initialised; nothing was written.";
// Left open for the week-end date: with 2024-01-07 appended it reads "The calendar holds no days
// for the week ending 2024-01-07". It has no full stop because the date ends the sentence.
inline constexpr const char* kWeekWithoutDays = "The calendar holds no days for the week ending ";
// Also left open, here for the employee; without the key the entry would not say whose hours are
// absent from the work file.
inline constexpr const char* kInsertFailed = "The weekly hours could not be written for employee ";

// ---- Employee utilisation report (clsHRMFC024).
inline constexpr const char* kEmployeeUtilisationCode = "COMCL053";
inline constexpr const char* kErrorGettingAnalysisCodeValue = ":- Error getting Employee Analysis Code value.";
// Worded like kErrorGettingPeriodUtilisation with "Forecast" added. That one word separates the
// forecast lookup from the plain one in the log, as it does for the week text below.
inline constexpr const char* kErrorGettingForecastPeriodUtilisation =
    ":- Error getting Employee Forecast Period Utilisation.";
inline constexpr const char* kErrorGettingForecastWeekUtilisation =
    ":- Error getting Employee Forecast Week End Utilisation.";
inline constexpr const char* kErrorGettingYTDUtilisation = ":- Error getting YTD Utilisation.";
inline constexpr const char* kErrorGettingYTDCapacity = ":- Error getting YTD Capacity.";
// A section label that carries its own colon but no blank after it. A value joined directly gives
// "Profit Centre:A1", so any gap has to come from the code that joins them.
inline constexpr const char* kProfitCentreSection = "Profit Centre:";
inline constexpr const char* kAnalysisNameSection = "Analysis Name:";

// ---- Billing value services (clsSRVFC010, clsSRVFC011).
inline constexpr const char* kSRVFC010Code = "COMCL055";
// The codes run against the class numbers: clsSRVFC010 has COMCL055 and clsSRVFC011 has COMCL054.
// Neither can be worked out from the other.
inline constexpr const char* kSRVFC011Code = "COMCL054";
// Only clsSRVFC010 has an error text in this block, because it reports a failure itself and
// answers 0. clsSRVFC011 lets the failure reach its caller and so needs no wording of its own.
inline constexpr const char* kSRVFC010BillingValuesError =
    ":- Error Getting Quote/Order Billing status indicator by week.";

// ---- Order value and revenue report (clsCUSFC020).
inline constexpr const char* kOrderReportCode = "COMCL045";
inline constexpr const char* kErrorGeneratingOrderValue = ":- Error Generating Order Value.";
inline constexpr const char* kErrorGeneratingOrderRevenue = ":- Error Generating Order Revenue.";
// Revenue has three texts, for orders, for unallocated revenue and for outstanding orders, so that
// the log shows which of these passes stopped.
inline constexpr const char* kErrorGeneratingUnallocatedRevenue = ":- Error Generating Order Revenue Unallocated Order.";
inline constexpr const char* kErrorGeneratingOSOrderRevenue = ":- Error Generating Outstanding Order Revenue.";
inline constexpr const char* kErrorClearingOrderWorkfile = ":- Error clearing workfile.";
inline constexpr const char* kErrorReconcilingOrderActuals = ":- Error reconciling T&M Service Actual.";
// The ampersand is doubled because a Windows caption takes a single one as the mark of an access
// key; "T&&M" is displayed as "T&M". The error text kErrorReconcilingOrderActuals is not a caption
// and has just one.
inline constexpr const char* kOrderCaptionReconciling = "Reconciling T&&M Service Actual, Please Wait...";
inline constexpr const char* kOrderCaptionGettingQuotes = "Getting Quotes/Orders, Please Wait...";
inline constexpr const char* kOrderCaptionGeneratingValue = "Generating Order Value, Please Wait...";
inline constexpr const char* kOrderCaptionGeneratingRevenue = "Generating Order Revenue, Please Wait...";
inline constexpr const char* kOrderCaptionGeneratingUnallocated = "Generating Unallocated Order Revenue, Please Wait...";
// From here to kOrderUnallocatedProject the values are data words, not messages. Spelling and case
// are part of the value: a comparison with "Open" fails for "open", and rows already holding the
// old word would not change with the constant.
inline constexpr const char* kOrderStatusOpen = "Open";
inline constexpr const char* kOrderStatusClosed = "Closed";
inline constexpr const char* kOrderTypeOrder = "Order";
inline constexpr const char* kOrderTypeQuote = "Quote";
inline constexpr const char* kOrderUnallocatedProject = "Unallocated";
// Conditions that stop a generation or leave a quote out; each names what it concerns.
inline constexpr const char* kOrderReportNotInitialised = "The order report was not initialised.";
// Makes the same promise as kWorkfileNotCleared, for the order report: clearing comes before
// writing, and a failed clearing ends the run with no new rows beside the old ones.
inline constexpr const char* kOrderWorkfileNotCleared =
    "The logon's earlier report rows could not be cleared; nothing was written.";
// The year follows the trailing blank, as in "no periods for the year 2024". This is the wider of
// two calendar conditions: the year itself is absent.
inline constexpr const char* kOrderYearNotInCalendar = "The financial calendar holds no periods for the year ";
// The narrower calendar condition: a single period cannot be found. The period follows the colon,
// so the entry shows the value that was looked up.
inline constexpr const char* kOrderPeriodNotInYear = "The financial calendar holds no such period: ";
inline constexpr const char* kOrderAnalysisRangeFailed =
    "The analysis-code range of the report criteria could not be read; nothing was selected.";
// Begins with a blank because the quote it concerns goes in front, for example "Q100" plus this
// text gives "Q100 has no quote date or sale date: ...". It tells of figures left as they were,
// not of a stopped run.
inline constexpr const char* kOrderQuoteDatesMissing =
    " has no quote date or sale date: its time-and-materials actual figures were not brought up to date.";
// ---- Order revenue and order billings, forecast against actual (clsCUSFC024, clsCUSFC025).
inline constexpr const char* kOrderRevenueForecastCode = "COMCL049";
inline constexpr const char* kOrderBillingsForecastCode = "COMCL050";
// The three captions are the short forms and the three descriptions below are the long forms of
// the same kinds: "F/cast" with "Forecast", "Act" with "Actual", "Var" with "Variance". A new kind
// needs an entry in both sets.
inline constexpr const char* kCaptionForecast = "F/cast";
inline constexpr const char* kCaptionActual = "Act";
inline constexpr const char* kCaptionVariance = "Var";
inline constexpr const char* kDescriptionForecast = "Forecast";
inline constexpr const char* kDescriptionActual = "Actual";
inline constexpr const char* kDescriptionVariance = "Variance";
// Differs from the 025 text only in the capital G of "Generating". A case-sensitive log search for
// one does not find the other, so both constants are kept.
inline constexpr const char* kErrorGeneratingOrderWorkfile024 = ":- Error Generating Order workfile.";
inline constexpr const char* kErrorGeneratingOrderWorkfile025 = ":- Error generating Order workfile.";
inline constexpr const char* kErrorOpeningSubformRecord = ":- Error opening subform workfile record.";
inline constexpr const char* kErrorAddingSubformRecord = ":- Error adding subform workfile record.";
inline constexpr const char* kErrorRollingUpWorkfile = ":- Error rolling up workfile.";
inline constexpr const char* kErrorRollingUpUnallocated = ":- Error rolling up workfile for unallocated.";
// The same wording as kErrorDeterminingPeriodsInYear and kErrorDeterminingBillingPeriodsInYear.
// The text alone does not identify the report; the code logged with it has to.
inline constexpr const char* kErrorPeriodsInYear = ":- Error Determining Periods In Year.";
inline constexpr const char* kErrorPeriodDescription024 = ":- Error getting financial period descritpion.";
inline constexpr const char* kErrorPeriodDescription025 = ":- Error getting Financial Calendar Text.";
// Word for word the same as kErrorClearingOrderWorkfile and kErrorClearingBillingWorkfile. A
// change here leaves those two as they are.
inline constexpr const char* kErrorClearingWorkfile = ":- Error clearing workfile.";
inline constexpr const char* kErrorReconcilingQuotesOrders = ":- Error reconciling Quotes/Orders.";
inline constexpr const char* kErrorGeneratingActualRevenue = ":- Error Generating Actual Revenue.";
// Forecast revenue is split into a general text, a time and materials text and an AC text, and the
// captions below follow the same split. A further kind of forecast would need both an error text
// and a caption.
inline constexpr const char* kErrorGeneratingForecastRevenue = ":- Error Generating Forecast Revenue.";
inline constexpr const char* kErrorGeneratingForecastTMRevenue = ":- Error Generating Forecast Time and Materials Revenue.";
inline constexpr const char* kErrorGeneratingForecastACRevenue = ":- Error Generating Forecast AC Revenue.";
inline constexpr const char* kErrorSelectingActualOrderRevenue = ":- Error selecting Actual Order Revenue.";
inline constexpr const char* kErrorSelectingUnallocatedRevenue = ":- Error selecting Actual Order Revenue Unallocated.";
inline constexpr const char* kErrorSelectingForecastRevenue = ":- Error Selecting Forecast Revenue.";
inline constexpr const char* kErrorSelectingInvoiceProjects = ":- Error selecting invoice projects.";
inline constexpr const char* kErrorSelectingOrdersByPeriod = ":- Error selecting order projects by period.";
inline constexpr const char* kErrorSelectingOrdersByWeek = ":- Error selecting order projects by weekend date.";
inline constexpr const char* kCaptionGeneratingActual = "Generating Actual ...";
inline constexpr const char* kCaptionGeneratingForecast = "Generating Forecast ...";
inline constexpr const char* kCaptionGeneratingForecastTM = "Generating Forecast Time and Materials...";
inline constexpr const char* kCaptionGeneratingForecastAC = "Generating Forecast Agreed Charge...";
// Conditions the two reports report themselves.
inline constexpr const char* kForecastNoProgressBar = "The report was handed no progress bar.";
// Describes a statement that was turned down, not one that raised an error;
// kErrorRollingUpWorkfile covers the latter. The clearing text below stands in the same relation
// to kErrorClearingWorkfile.
inline constexpr const char* kForecastRollUpRefused = "The statement executor did not carry out the roll-up.";
inline constexpr const char* kForecastClearingRefused = "The statement executor did not clear the logon's rows.";
// The counterpart of kOrderQuoteDatesMissing, with the tax choice as a third thing that can be
// absent. It also starts with a blank and needs the quote in front.
inline constexpr const char* kForecastQuoteDatesMissing =
    " has no tax choice, quote date or sale date: its time-and-materials actual figures were not brought up to date.";
// ---- Resource timesheet analysis (clsHRMFC023).
inline constexpr const char* kTimesheetAnalysisCode = "COMCL052";
inline constexpr const char* kTimesheetAnalysisObjectID = "HRMFC023";
inline constexpr const char* kErrorLoadingWeekEndDays = ":- Error Laoding Week End Days.";
inline constexpr const char* kErrorGeneratingAvailable = ":- Error Generating Available Hours Workfile.";
inline constexpr const char* kErrorLoadingAvailable = ":- Error Loading Available Hours Workfile.";
inline constexpr const char* kErrorAddingToWorkfile = ":- Error adding to workfile.";
inline constexpr const char* kErrorGeneratingActual = ":- Error generating actual hours workfile.";
inline constexpr const char* kErrorGeneratingForecast = ":- Error generating forecast hours workfile.";
// Opens a message that one of the four kCategory texts completes. Both sides bring a blank at the
// join, so a word fits between them: with kSectionForecast and kCategoryBillableTM it reads ":-
// Error adding Forecast Billable TM totals to workfile."
inline constexpr const char* kErrorAddingCategory = ":- Error adding ";
inline constexpr const char* kCategoryBillableTM = " Billable TM totals to workfile.";
// The wording here is "Fixed Price" where the section name of the same kind is "Billable - Agreed
// Chg". A search of the log for the section name will not find this entry.
inline constexpr const char* kCategoryBillableAgreedCharge = " Billable Fixed Price totals to workfile.";
inline constexpr const char* kCategoryNonBillable = " Non Billable TM totals to workfile.";
inline constexpr const char* kCategoryExcludeFromCapacity = " Exclude From Capacity totals to workfile.";
inline constexpr const char* kErrorGeneratingPlanAssignments = ":- Error Generating Plan Assignments workfile.";
inline constexpr const char* kErrorGeneratingPlan = ":- Error generating plan hours workfile.";
inline constexpr const char* kErrorAddingPlan = ":- Error adding plan records to workfile.";
inline constexpr const char* kErrorGeneratingTotals = ":- Error generating totals.";
// The same text as kErrorDeterminingProgressIncrements of the billing values report, kept under a
// name of its own.
inline constexpr const char* kErrorDeterminingIncrements = ":- Error Determining Progress Bar Increments.";
inline constexpr const char* kErrorCalculatingAvailability = ":- Error calculating availability.";
inline constexpr const char* kErrorCalculatingUncommitted = ":- Error calculating Uncommitted.";
inline constexpr const char* kErrorCalculatingCapacity = ":- Error calculating Capacity.";
inline constexpr const char* kErrorCalculatingUtilisation = ":- Error calculating Utilisation.";
inline constexpr const char* kErrorAddingTotals = ":- Error adding totals to workfile.";
inline constexpr const char* kErrorCalculatingSectionTotal = ":- Error calculating Section total.";
inline constexpr const char* kErrorRestricting = ":- Error restricting work records.";
inline constexpr const char* kErrorRestrictingZeroValues = ":- Error restricting work record zero values.";
inline constexpr const char* kErrorRemovingRecords = ":- Error removing records from workfile.";
// Section names of wkTimesheetReport.
inline constexpr const char* kSectionAvailable = "Available";
// Section names are matched as whole values, so blanks, hyphens and brackets count. "Forecast" and
// "Actual" are also the values of kDescriptionForecast and kDescriptionActual, which belong to
// other reports and can change separately.
inline constexpr const char* kSectionForecast = "Forecast";
inline constexpr const char* kSectionUncommitted = "Uncommitted/(Overcommitted)";
// Just the sign, and so different from kSectionUtilisationPercent, which is "Utilisation %". A
// search for section names that contain "%" would meet both.
inline constexpr const char* kSectionPercent = "%";
inline constexpr const char* kSectionBillableTM = "Billable - TM";
inline constexpr const char* kSectionBillableAgreedCharge = "Billable - Agreed Chg";
inline constexpr const char* kSectionNonBillable = "Non Billable";
inline constexpr const char* kSectionExcludeFromCapacity = "Excl. From Cap (x)";
inline constexpr const char* kSectionCapacity = "Capacity";
inline constexpr const char* kSectionUtilisation = "Utilisation";
// Begins with the whole of kSectionUtilisation. Comparing only the start of the name would take
// the percentage rows for the hours rows.
inline constexpr const char* kSectionUtilisationPercent = "Utilisation %";
inline constexpr const char* kSectionPlan = "Plan";
inline constexpr const char* kSectionActual = "Actual";
inline constexpr const char* kPlanTask = "Plan Task";
// The total markers run the short caption and "Tot" together without a blank: "F/castTot" and
// "ActTot". They are separate values from the section names "Forecast" and "Actual".
inline constexpr const char* kForecastTotals = "F/castTot";
inline constexpr const char* kActualTotals = "ActTot";
inline constexpr const char* kPostedHours = "Posted";
inline constexpr const char* kAllHours = "All";
// Conditions the class reports itself.
inline constexpr const char* kNoPlanTime = "The plans' time usage is not available: the plans are not loaded.";
inline constexpr const char* kNoCriteriaPeriod = "The report criteria give no period to report on.";
// The bound as it was entered follows the colon; for a bound of "12A" the entry ends "is no
// number: 12A".
inline constexpr const char* kRangeNotANumber = "A range bound is no number: ";
// An eighth day for one week-end date is the first that meets this condition. The date goes behind
// the trailing blank.
inline constexpr const char* kWeekHasMoreDays = "The calendar holds more than seven days for the week ending ";
// ---- Billing values report (clsCUSFC002).
inline constexpr const char* kBillingReportCode = "COMCL048";
inline constexpr const char* kBillingValueTitle = "Quote/Order - Billing Value";
inline constexpr const char* kOutstandingBillingsTitle = "Outstanding Order Billings";
// Starts with the complete text of kOutstandingBillingsTitle. Two runs can therefore be told apart
// only by comparing the whole title.
inline constexpr const char* kProvisionalBillingsTitle = "Outstanding Order Billings - Provisional";
inline constexpr const char* kOrderBillingsTitle = "Order Billings";
inline constexpr const char* kProgressGettingQuotes = "Getting Quotes/Orders, Please Wait...";
// Doubles the ampersand for the same reason as kOrderCaptionReconciling: on a Windows caption the
// pair is displayed as one.
inline constexpr const char* kProgressReconciling = "Reconciling T&&M Service Actual, Please Wait...";
inline constexpr const char* kProgressGeneratingBillings = "Generating Order Billings, Please Wait...";
inline constexpr const char* kProgressGeneratingActuals = "Generating Actual Billings, Please Wait...";
inline constexpr const char* kProgressBillingStatus = "Getting Billing Status, Please Wait...";
inline constexpr const char* kProgressPriorBalances = "Getting Prior Balances, Please Wait...";
// This text and the three after it stand in the order of the four report titles above, one for
// each title.
inline constexpr const char* kErrorGeneratingBillingValues = ":- Error generating Quote/Order billing values.";
inline constexpr const char* kErrorGeneratingOutstandingBillings = ":- Error generating Outstanding Order billing values.";
inline constexpr const char* kErrorGeneratingProvisionalBillings = ":- Error generating Outstanding Order Billings provisional.";
inline constexpr const char* kErrorGeneratingOrderBillings = ":- Error Generating Order Billings.";
inline constexpr const char* kErrorDeterminingBillingPeriodsInYear = ":- Error Determining Periods In Year.";
inline constexpr const char* kErrorClearingBillingWorkfile = ":- Error clearing workfile.";
inline constexpr const char* kErrorDeterminingProgressIncrements = ":- Error Determining Progress Bar Increments.";
inline constexpr const char* kErrorSelectingOrders = ":- Error Selecting Orders.";
inline constexpr const char* kErrorRestrictingBillingValues = ":- Error Restricting Workfile Quote Order Billing Values.";
inline constexpr const char* kErrorRestrictingOutstandingBillings = ":- Error Restricting Workfile OS Order Billings.";
inline constexpr const char* kErrorBillingValuesByPeriod = ":- Error generating Order Billing values by Financial Period.";
// "Management period" in these texts means the run by week: the constant ends in ByWeek, and the
// procedure of that run ends in ByWeekEndDate. The ByPeriod texts say "Financial Period".
inline constexpr const char* kErrorBillingValuesByWeek = ":- Error generating Order Billing values by Management period.";
inline constexpr const char* kErrorActualByPeriod = ":- Error generating Actual Billing Amount by Financial Period.";
inline constexpr const char* kErrorActualByWeek = ":- Error generating Actual Billing Amount by Management period.";
inline constexpr const char* kErrorUnallocatedByPeriod =
    ":- Error generating Unallocated Actual Billing Amount by Financial Period.";
inline constexpr const char* kErrorUnallocatedByWeek =
    ":- Error generating Unallocated Actual Billing Amount by Management period.";
inline constexpr const char* kErrorSelectingInvoices = ":- Error Generating Select Statement Invoices.";
inline constexpr const char* kErrorStatusByPeriod = ":- Error updating billing status by Financial period.";
// Says "Weekend date" where the other ByWeek texts of this block say "Management period". A log
// search for failures of weekly runs has to look for both wordings.
inline constexpr const char* kErrorStatusByWeek = ":- Error updating billing status by Weekend date.";
inline constexpr const char* kErrorStatusIndicator = ":- Error getting Quote/Order Billing status indicator.";
inline constexpr const char* kErrorProvisionalCheck = ":- Error checking Order provisional amount.";
inline constexpr const char* kErrorPriorOrderProjects = ":- Error updating Total prior Order/Projects.";
inline constexpr const char* kErrorPriorBalances = ":- Error getting Total prior balances by Financial period.";
inline constexpr const char* kErrorUpdatingReportOptions = ":- Error updating report options.";
// The procedure name goes between this and kExecutingProcedureEnd, which supply the opening and
// closing quote: "Error Executing 'spORLAN_CUSFC002_AddWorkfileRecord' Stored Procedure."
inline constexpr const char* kExecutingProcedure = "Error Executing '";
inline constexpr const char* kExecutingProcedureEnd = "' Stored Procedure.";
// The procedure names must agree with the database letter for letter. The compiler cannot check
// them, so a name changed on one side only is noticed first when the call fails at run time.
inline constexpr const char* kClearForecastBillingsProcedure = "spORLAN_CUSFC002_ClearWorkfile_wkForecastBillings";
inline constexpr const char* kClearGenericReportMappingProcedure = "spORLAN_CUSFC002_ClearWorkfile_wkGenericReportMapping";
inline constexpr const char* kClearProjectCodeProcedure = "spORLAN_CUSFC002_ClearWorkfile_wkProjectCode";
// Billing values, actual amounts and unallocated actual amounts each have a ByPeriod and a
// ByWeekEndDate procedure. A change to what one of a pair delivers usually concerns its twin too.
inline constexpr const char* kBillingValuesByPeriodProcedure = "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByPeriod";
inline constexpr const char* kBillingValuesByWeekProcedure =
    "spORLAN_CUSFC002_GenerateQuoteOrderBillingValuesByWeekEndDate";
inline constexpr const char* kActualByPeriodProcedure = "spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsByPeriod";
inline constexpr const char* kActualByWeekProcedure =
    "spORLAN_CUSFC002_GenerateQuoteOrderActualBillingAmountsByWeekEndDate";
inline constexpr const char* kUnallocatedByPeriodProcedure =
    "spORLAN_CUSFC002_GenerateQuoteOrderUnallocActualBillingAmountsByPeriod";
inline constexpr const char* kUnallocatedByWeekProcedure =
    "spORLAN_CUSFC002_GenerateQuoteOrderUnallocActualBillingAmountsByWeekEndDate";
inline constexpr const char* kAddWorkfileRecordProcedure = "spORLAN_CUSFC002_AddWorkfileRecord";
// Prior balances and prior running balances are two separate procedures whose names differ only in
// "Running"; take care not to swap them.
inline constexpr const char* kPriorBalancesProcedure = "spORLAN_CUSFC002_UpdateWorkfileTotalPriorBalances";
inline constexpr const char* kRunningBalancesProcedure = "spORLAN_CUSFC002_UpdateWorkfileTotalPriorRunningBalances";
// Conditions the class reports itself.
inline constexpr const char* kBillingCriteriaMissing = "The report criteria of this logon could not be read.";
inline constexpr const char* kBillingAnalysisRangeFailed = "The analysis codes of the report criteria could not be read.";
// The year follows the blank. As in the order report, a year without periods and a single period
// that is absent have separate texts, here this one and the next.
inline constexpr const char* kBillingYearNotInCalendar = "The financial calendar holds no periods of the year ";
inline constexpr const char* kBillingPeriodNotInYear = "The financial calendar holds no period ";
inline constexpr const char* kBillingWeekNotInCalendar = "The calendar holds no days of the week ending ";
// States an order of calls: the bar has to be set before the run starts. QuoteOrderFigures
// differs, since it works without a bar.
inline constexpr const char* kBillingProgressBarMissing = "No progress bar was set before the report run.";
inline constexpr const char* kBillingSelectionMissing = "The quote and order selection gives no criteria.";
inline constexpr const char* kOrderBillingsMissing = "The order billings class is not available.";
// Ends open for the key of the quote or order. Terms and customer share one text, so the entry
// does not show which of the two was absent.
inline constexpr const char* kPairWithoutTerms = "No billing terms or customer were found for the quote or order ";
}  // namespace AnalyticsBuilder::messages
