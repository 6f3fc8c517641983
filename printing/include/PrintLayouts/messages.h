#pragma once

// The texts PrintLayouts shows and logs.
namespace PrintLayouts::messages {

inline constexpr const char* kTitle = "Orlan";
inline constexpr const char* kErrorNumberPrefix = "Error # ";
inline constexpr const char* kReportErrorNumberPrefix = "Orlan Error # ";
inline constexpr const char* kContactSupport = "Please record error details and contact Orlan Support.";
inline constexpr const char* kGeneralError = "General Error";
inline constexpr const char* kNoDetails = "Empty";
inline constexpr const char* kOutputReportDetail = "Application.OutputReport";
inline constexpr const char* kErrorLogSelect = "SELECT OrlanErrorLog.* FROM OrlanErrorLog WHERE 1 = 0;";

// modADODataAccessHandler (ARRMD015)
inline constexpr const char* kDataAccessCode = "ARRMD015";
inline constexpr const char* kErrorOpeningDatabase = ":- Error Opening Database.";
inline constexpr const char* kConnectionStringLabel = "Connection String:- ";
inline constexpr const char* kErrorClosingDatabase = ":- Error Clsoing Database.";
inline constexpr const char* kErrorClosingRecordset = ":- Error Closing Recordset.";
inline constexpr long kOpenTimeoutSeconds = 60;

// modCompanyProcessing (ARRMD014)
inline constexpr const char* kCompanyCode = "ARRMD014";
inline constexpr const char* kCompanyDetailsError = ":- Error Getting Company Details.";
inline constexpr const char* kInvoiceLogoError = ":- Error Getting Company Invoice Logo Details.";
inline constexpr const char* kGSTTextError = ":- Error Getting GST Text Setting.";

// modDocumentNumber (ARRMD005)
inline constexpr const char* kDocumentNumberCode = "ARRMD005";
inline constexpr const char* kTextReplacementsError = ":- Error Reading Document Text Replacements.";

// modControlPanel (ARRMD001)
inline constexpr const char* kControlPanelCode = "ARRMD001";
inline constexpr const char* kControlFormatsError = ":- Error Setting Contreol Formats.";

// modString (ARRMD011)
inline constexpr const char* kStringCode = "ARRMD011";
inline constexpr const char* kBlankFieldError = ":- Error Processing Blank Field.";

inline constexpr const char* kAllObjects = "ALL OBJECTS";

}  // namespace PrintLayouts::messages

namespace PrintLayouts::messages {

// modCurrencyProcessing (ARRMD002)
inline constexpr const char* kCurrencyCode = "ARRMD002";
inline constexpr const char* kCharacterDelimitersError = ":- Error Formatting Character Delimiters.";
inline constexpr const char* kCurrencyFormaError = ":- Error Getting Currency Forma.";
inline constexpr const char* kCurrencyFormatError = ":- Error Getting Currency Format.";
inline constexpr const char* kFormatCurrencyValueError = ":- Error Formatting Currency Value.";
inline constexpr const char* kCurrencyDetailsError = ":-  Error Getting Currency Details.";

}  // namespace PrintLayouts::messages

namespace PrintLayouts::messages {

// Application (ARRDL001)
inline constexpr const char* kServiceCode = "ARRDL001";
inline constexpr const char* kShowingReportError = ":- Error showing active report.";
inline constexpr const char* kProgramTraceLabel = "Program Trace:-";
inline constexpr const char* kServiceDetail = "Application.pOutputReport";
inline constexpr const char* kDefaultOutputName = "AROutput";
inline constexpr const char* kPdfExtension = ".PDF";

// modReport (ARRMD010)
inline constexpr const char* kReportCode = "ARRMD010";
// Each names the format being written.
inline constexpr const char* kExportRtfError = ":- Error exporting to RTF format.";
inline constexpr const char* kExportPdfError = ":- Error exporting to PDF format.";
inline constexpr const char* kExportExcelError = ":- Error exporting to Excel format.";

// modBrowseFolder (ARRMD013)
inline constexpr const char* kBrowseFolderCode = "ARRMD013";
inline constexpr const char* kSaveDialogTitle = "Please enter the filename";
inline constexpr const char* kSaveFilenameError = ":- Error Getting Save Filename.";
inline constexpr const char* kMyDocumentsError = ":- Error getting My Documents folder.";

// frmViewer (ARRFX001)
inline constexpr const char* kViewerCode = "ARRFX001";
inline constexpr const char* kViewerShowError = ":- Error showing AR Viewer.";
inline constexpr const char* kViewerLoadError = ":- Error loading Active Report viewer.";
inline constexpr const char* kExportCancelled = "Report export was cancelled.";
inline constexpr const char* kExportComplete = "File export complete.";
inline constexpr const char* kFilenameLabel = "Filename:- ";
inline constexpr const char* kClosePreview = "Close Preview";
inline constexpr const char* kIconSubfolder = "Bitmaps/Forms/";

// The tax invoices and the letterhead and money presentation of the main layouts
inline constexpr const char* kCheckingInvoiceUDTAttachmentsError = ":- Error Checking Invoice UDT Attachments.";
inline constexpr const char* kCheckingInvoiceUDTsError = ":- Error Checking Invoice UDTs.";
inline constexpr const char* kFormattingCurrencyValueError = ":- Error Formatting Currency Value.";
inline constexpr const char* kInvoiceHeaderFormatError = ":- Error Invoice Header Format.";
inline constexpr const char* kLoadingCurrencyDetailsError = ":- Error Loading Currency Details.";
inline constexpr const char* kDetailFormatError = ":- Error Processing Detail Format.";
inline constexpr const char* kDetailLineTextError = ":- Error Processing Format Detail Line Text.";
inline constexpr const char* kPageFooterError = ":- Error Processing Page Footer.";
inline constexpr const char* kSalesParametersError = ":- Error Reading Sales Orlan Parameters.";
inline constexpr const char* kShowingPortraitInvoiceError = ":- Error showing GST Invoice Portrait report.";
inline constexpr const char* kShowingInvoiceError = ":- Error showing GST Invoice report.";
// What an invoice lacks when the page footer finds no row for it.
inline constexpr const char* kMissingInvoiceHeader = " has no header row.";
inline constexpr const char* kMissingInvoiceCustomer = " has no customer.";
inline constexpr const char* kUnknownInvoiceCustomer = " names customer {}, which the company does not have.";
inline constexpr const char* kUnknownInvoiceType = " has invoice type {}, which InvoiceTypes does not hold.";

}  // namespace PrintLayouts::messages

namespace PrintLayouts::messages {

// The printed quotes (PRJRP063, PRJRP064) and their sub-reports
inline constexpr const char* kShowingQuoteACError = ":- Error showing Quote Estimates (GST AC) report.";
inline constexpr const char* kShowingQuoteTMError = ":- Error showing Quote Estimates (GST TM) report.";
inline constexpr const char* kQuotePageEndError = ":- Error Processing Page End.";
inline constexpr const char* kQuoteReportEndError = ":- Error Processing Report End.";
inline constexpr const char* kQuoteReportStartError = ":- Error Processing Report Start.";
inline constexpr const char* kQuoteNoDataError = ":- Error Processing Report No Data.";
inline constexpr const char* kQuoteRecordSourceError = ":- Error Setting Report Recordsource.";
inline constexpr const char* kQuoteVersionRecordSourceError = ":- Error Setting Report Version Recordsource.";
inline constexpr const char* kTimeQuoteStartError = ":- Error in ActiveReport Page Start.";
inline constexpr const char* kTimeQuotePageEndError = ":- Error in ActiveReport.";
inline constexpr const char* kTimeQuoteReportEndError = ":- Error in ActiveReport Page End.";
inline constexpr const char* kTimeQuoteRecordSourceError = ":- Error in Build Recordsource.";
inline constexpr const char* kTimeQuoteVersionRecordSourceError = ":- Cannot Determine Recordsource for Version";
inline constexpr const char* kCheckingTMRatesError = ":- Error Checking TM Rates";
inline constexpr const char* kCheckingTMVersionRatesError = ":- Error Checking TM Version Rates";
inline constexpr const char* kQuotePageHeaderError = ":- Error Processing Page Header Format";
inline constexpr const char* kServiceEstimateLabelsError = ":- Error in ActiveReport.";
inline constexpr const char* kQuoteDetailFormatError = ":- Error Processing Detail Format.";
inline constexpr const char* kQuoteNumberFormatError = ":- Error Processing Quote Number Format.";
inline constexpr const char* kQuoteTotalsFormatError = ":- Error Processing Quote Totals Format.";
inline constexpr const char* kTimeQuoteDetailFormatError = ":- Error in ActiveReport Detail Format.";
inline constexpr const char* kTimeQuoteNumberFormatError = ":- Error in ActiveReport Quote Number Format.";
inline constexpr const char* kTimeQuoteTotalsFormatError = ":- Error in ActiveReport Quote Totals Format.";
inline constexpr const char* kQuotePageFooterError = ":- Error Processing Page Footer Format";
inline constexpr const char* kQuoteTotalsHeaderError = ":- Error Processing Report Heaeder Format.";
inline constexpr const char* kQuoteTotalsDetailError = ":- Error Processing Detail Format.";
inline constexpr const char* kShowingQuoteACTotalsError = ":- Error showing Quote Estimates (GST AC Totals) subreport.";
inline constexpr const char* kShowingQuoteTMTotalsError = ":- Error showing Quote Estimates (GST TM Totals) subreport.";
inline constexpr const char* kShowingQuoteUDTError = ":- Error showing Quote Estimates (GST UDT) subreport.";
inline constexpr const char* kShowingQuoteUDTAttachmentsError =
    ":- Error showing Quote Estimates (GST UDT Attachments) Subreport.";
inline constexpr const char* kNoQuoteCriteria = "No [Main Menu] row names the quote to print.";

}  // namespace PrintLayouts::messages
