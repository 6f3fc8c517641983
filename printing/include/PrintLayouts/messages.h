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
inline constexpr const char* kExportError = ":- Error exporting to RTF format.";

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
inline constexpr const char* kMissingFooterInvoice = " has no header row with its invoice type and customer.";

}  // namespace PrintLayouts::messages
