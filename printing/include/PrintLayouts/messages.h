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
