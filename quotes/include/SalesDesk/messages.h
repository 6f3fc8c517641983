/*
 * Holds fixed texts, codes and error numbers as compile-time constants, with no logic or state.
 * Being inline, each name stands for one object however many sources include the header. Several
 * texts are pieces rather than whole sentences: one that ends in a space or an opening quote is
 * completed by a value, and one that ends in ":-" leads into a list. The tests repeat some of the
 * wording as their own literals instead of using these names, so a change of text here can fail
 * them.
 */
#pragma once

// The texts SalesDesk shows and logs.
namespace SalesDesk::messages {

// clsQuoteOrderProcessing (COMCL015-2)
inline constexpr const char* kQuoteOrderProcessingCode = "COMCL015-2";
inline constexpr const char* kErrorCheckingInvoiceHistory = ":- Error checking if Order Item has Invoice history.";
inline constexpr const char* kErrorReconcilingBillingDates = ":- Error Reconciling Timesheet Billing Dates.";

// clsReconcileQuotesOrders (COMCL015)
inline constexpr const char* kReconcileCode = "COMCL015";

// The run and one quote
inline constexpr const char* kErrorReconcilingQuotesOrders = ":- Error reconciling Quote/Orders.";
inline constexpr const char* kErrorCheckingDates = ":- Error checking if Quote/Orders dates are valid.";
// The closing space is part of the text, since the quote's number follows directly; trimming it
// would run the two together. The version text below is open in the same way, while the date
// check's text above is complete as it stands.
inline constexpr const char* kErrorReconcilingQuote = ":- Error reconciling Quote: ";
inline constexpr const char* kErrorReconcilingQuoteVersion = ":- Error reconciling Quote Version: ";
inline constexpr const char* kErrorLoadingWorkfiles = ":- Error loading workfiles";
// Adjacent literals are joined with nothing between them, so the space before each closing quote
// is what keeps "Financial" and "Calendar" apart.
inline constexpr const char* kNotReconciledMessage =
    "Some Quotes/Orders were not reconciled as one or more of the Quote/Order dates are not on the Financial "
    "Calendar.";
inline constexpr const char* kNotReconciledRequest =
    "Please review these Quotes/Orders and change the Quote/Order dates or define these dates on the Financial "
    "Calendar:-";
inline constexpr const char* kUnknownQuoteCurrency = "The quote's currency is not in the currency table: ";
// Quotes that failed are announced apart from those set aside for their dates, under a heading of
// their own, so a reader can tell which need a date changed and which need the error log.
inline constexpr const char* kFailedQuotesMessage =
    "These Quotes/Orders were not reconciled because of an error (see the error log); their values are as they "
    "were:-";
// DatabaseFaultTest spells this sentence out again and expects the list of quotes not reconciled
// to end with it, character for character. Text added to the list after it, or a change of wording
// here alone, fails that test.
inline constexpr const char* kRunStoppedMessage =
    "The database failed and the run stopped there: the Quotes/Orders after those counted were not reconciled.";
// The tests look in the logged descriptions for this prefix followed by the quote's number, such
// as "Quote/Order: Q2", so its colon and single space matter.
inline constexpr const char* kQuoteSubject = "Quote/Order: ";
inline constexpr const char* kQuoteWithoutDate = "The Quote/Order has no quote date.";
inline constexpr const char* kWorkTableNotCleared = "The statement executor could not clear the logon's rows of ";

// Item work files
inline constexpr const char* kErrorBuildingProducts = ":- Error building Purchase product items.";
inline constexpr const char* kErrorBuildingServices = ":- Error building Agreed Service items.";
inline constexpr const char* kErrorBuildingTMServices = ":- Error building TM Service items.";
inline constexpr const char* kErrorBuildingSoftware = ":- Error building Software items.";
inline constexpr const char* kErrorBuildingMisc = ":- Error building Miscellaneous items.";

// Tax totals and item charges
inline constexpr const char* kErrorBuildingGSTTotals = ":- Error building GST grand totals.";
inline constexpr const char* kErrorProductGSTTotals = ":- Error getting Product GST grand totals.";
inline constexpr const char* kErrorServiceACGSTTotals = ":- Error getting Service AC GST grand totals.";
inline constexpr const char* kErrorServiceTMGSTTotals = ":- Error getting Service TM GST grand totals.";
inline constexpr const char* kErrorServiceTMEstimatedGSTTotals =
    ":- Error getting Service TM Estimated GST grand totals.";
inline constexpr const char* kErrorSoftwareGSTTotals = ":- Error getting Software GST grand totals.";
inline constexpr const char* kErrorMiscGSTTotals = ":- Error getting Miscellaneous GST grand totals.";
inline constexpr const char* kErrorTMItemCharges = ":- Error processing Service Item Charges TM.";
inline constexpr const char* kErrorGSTInvoiceTotals = ":- Error calculating GST Invoice totals.";

// The quote's tax codes
inline constexpr const char* kTaxCodeNotFound = ":- Tax code not found.";
// Opens an apostrophe that kUnknownTaxCodeEnd closes, so the code goes between the two: ZZZ gives
// "The tax code 'ZZZ' is not one of the company's tax codes". The tests search for the code with
// both apostrophes around it.
inline constexpr const char* kUnknownTaxCode = "The tax code '";
inline constexpr const char* kUnknownTaxCodeEnd =
    "' is not one of the company's tax codes: its tax is left out of the Quote/Order's tax totals.";

// Header totals and value tables
inline constexpr const char* kErrorUpdatingHeader = ":- Error updating Quote/Order Header: ";
inline constexpr const char* kErrorUpdatingCrossReference = ":- Error updating cross reference table";
inline constexpr const char* kErrorInQuoteTransaction = ":- Error in the transaction of Quote/Order: ";
inline constexpr const char* kErrorAddingCrossReference = ":- Error adding Cross reference record";
inline constexpr const char* kErrorAddingEstimatedCrossReference = ":- Error adding Cross reference estimated record";
inline constexpr const char* kErrorAddingActualCrossReference = ":- Error adding Cross reference Actual record";
inline constexpr const char* kErrorAddingPeriodValues = ":- Error adding Project period values record";
inline constexpr const char* kErrorAddingPeriodBDValues = ":- Error adding Project period billing date values record";
inline constexpr const char* kErrorAddingWeekValues = ":- Error adding Project week values record";
inline constexpr const char* kErrorAddingWeekBDValues = ":- Error adding Project week billing date values record";
// Left open for the day that was looked up; kErrNoWeekForDate is the number that goes with this
// case.
inline constexpr const char* kNoWeekForDate = "The week table holds no week for the day ";

// Time-and-materials amounts and billing schedule
inline constexpr const char* kErrorReconcilingTMActual = ":- Reconcile T&M Services Actual Cross Reference.";
inline constexpr const char* kErrorBuildingTMAmount = ":- Build T&M Actual Service Charges.";
inline constexpr const char* kErrorCalculatingTMTotals = ":- Calculate T&M Actual Service Charge Totals.";
inline constexpr const char* kErrorLoadingTXCCurrency = ":- Error loading TXC Currency Rate Details.";
inline constexpr const char* kErrorLoadingTMEstimateSchedule =
    ":- Error loading Quote/Order T&M Estimate Billing Schedule.";
inline constexpr const char* kErrorLoadingTMLineItemsSchedule =
    ":- Error loading Quote/Order T&M Line Items Billing Schedule.";
inline constexpr const char* kErrorBuildingActualTMItems = ":- Error building ACTUAL TM Service items.";

// The time-and-materials actuals procedure
inline constexpr const char* kTMActualProcedure = "spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference";
// Repeats the procedure's name inside the text instead of building it from kTMActualProcedure, so
// a renamed procedure has to be changed in both constants.
inline constexpr const char* kErrorExecutingTMActualProcedure =
    ":- Error Executing 'spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference' Stored Procedure.";

// Codes the rules compare with.
inline constexpr const char* kNoCode = "~~~~~~~~";  // the system's code for none
// These codes are plain character pointers. Comparing two of them with == compares addresses, not
// letters, so one side has to be a string type that compares by content.
inline constexpr const char* kTimeAndMaterials = "TM";
inline constexpr const char* kGST = "GST";
inline constexpr const char* kWST = "WST";
inline constexpr const char* kNotSetCustomer = "!!!!!!!!";  // a menu's "from customer" left unset

// Errors SalesDesk raises itself.
inline constexpr long kErrUnknownQuoteCurrency = -2147221504 + 1502;
// The numbers run on by one from the same base, from -2147220002 for 1502 to -2147219998 for 1506.
// They fit a 32-bit long, and a new error needs an offset not yet taken, or callers could not tell
// the two apart.
inline constexpr long kErrNoWeekForDate = -2147221504 + 1503;
inline constexpr long kErrUnknownTaxCode = -2147221504 + 1504;
inline constexpr long kErrQuoteWithoutDate = -2147221504 + 1505;
inline constexpr long kErrWorkTableNotCleared = -2147221504 + 1506;

}  // namespace SalesDesk::messages
