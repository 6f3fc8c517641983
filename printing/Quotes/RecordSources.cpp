#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modCompanyProcessing.h"
#include "PrintLayouts/modErrorHandler.h"
#include "PrintLayouts/modReport.h"
#include "orlan/data/ShownStatement.h"
#include "Quotes/QuoteLayoutStyle.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

// Services first, then products, software and miscellaneous items, any other kind last.
std::string ItemKindOrder(const std::string& view) {
    const std::string column = view + ".ItemType";
    return " ORDER BY CASE WHEN " + column + "='SE' THEN 1 ELSE CASE WHEN " + column + "='PP' THEN 2 ELSE CASE WHEN " +
           column + "='SW' THEN 3 ELSE CASE WHEN " + column + "='MI' THEN 4 ELSE 5 END END END END, " + view +
           ".ItemNumber ASC";
}

std::string QuoteLineTest(const std::string& view) {
    return "(" + view + ".QuoteLineIndicator='QI' Or " + view + ".QuoteLineIndicator='QNI')";
}

}  // namespace

// Reads the logon's [Main Menu] row again and sets the statement of the
// quote (or its version) it names. A failure leaves no statement: the run
// is cancelled and nothing prints.
void QuoteLayout::ChooseRecordSource() {
    const bool version = mstrRecordSourceType != "Current";
    orlan::data::RecordsetPtr criteria;
    try {
        criteria = modReport::GetSelectionCriteria(mstrMainMenuObjectID);
        if (!criteria || criteria->IsEOF()) orlan::Raise(3021, messages::kNoQuoteCriteria);
        const orlan::Variant quoteNumber = criteria->Fields("QuoteNumber").Value();
        const orlan::Variant versionNumber = criteria->Fields("VersionNumber").Value();
        orlan::data::Statement sql;
        if (AgreedCharge()) {
            sql = AgreedChargeRecordSource(OrlanShared::modStringHandler::NzString(quoteNumber), version);
        } else {
            // A time-and-materials selection without a quote number names nothing to print.
            if (quoteNumber.IsNull()) orlan::Raise(94, "Invalid use of Null");
            sql = TimeRecordSource(orlan::CStr(quoteNumber), version ? versionNumber : orlan::Variant::Null());
        }
        DataSource().SetSource(sql);
    } catch (...) {
        const char* step = AgreedCharge() ? (version ? "-009" : "-008") : (version ? "-008" : "-006");
        const char* words = AgreedCharge()
                                ? (version ? messages::kQuoteVersionRecordSourceError : messages::kQuoteRecordSourceError)
                                : (version ? messages::kTimeQuoteVersionRecordSourceError
                                           : messages::kTimeQuoteRecordSourceError);
        ReportQuoteFailure(std::string(style_.objectID) + step, words);
        Cancel();
    }
    modDataAccessHandler::CloseRecordset(criteria);
}

orlan::data::Statement QuoteLayout::AgreedChargeRecordSource(const std::string& quoteNumber, bool version) {
    const std::string view = version ? "vwORLANPRJRP064_Version" : "vwORLANPRJRP064_Current";
    orlan::data::Statement sql{"SELECT * FROM " + view + " WHERE", {}};
    sql.Add(modMainMenu::MainMenuWhere(mstrMainMenuObjectID));
    if (version) sql.Add(" AND " + view + ".VersionNumber = ?", {mintVersionNumber});
    sql.Add(" AND (" + view + ".CompanyID = ?) AND (" + view + ".QuoteNumber = ? AND " + QuoteLineTest(view) + ")",
            {Env().vlngCompanyID, quoteNumber});
    return sql.Add(ItemKindOrder(view));
}

orlan::data::Statement QuoteLayout::TimeRecordSource(const std::string& quoteNumber,
                                                     const orlan::Variant& versionNumber) {
    const bool version = !versionNumber.IsNull();
    const std::string view = version ? "vwORLANPRJRP063_Version" : "vwORLANPRJRP063_Current";
    const bool rates = CheckTimeRates(quoteNumber, versionNumber);
    orlan::data::Statement sql{"SELECT " + view + ".*" + (version ? "" : ", \"Main Menu\".VersionNumber") +
                                   " FROM \"Main Menu\", " + view + " WHERE",
                               {}};
    sql.Add(modMainMenu::MainMenuWhere(mstrMainMenuObjectID));
    sql.Add(" AND " + view + ".CompanyID = ? AND " + view + ".QuoteNumber = ?", {Env().vlngCompanyID, quoteNumber});
    if (version) sql.Add(" AND " + view + ".VersionNumber = ?", {orlan::CLng(versionNumber)});
    // Only a quote with rate lines keeps to its quote lines; one without prints its heading row.
    if (rates) sql.Add(" AND " + QuoteLineTest(view));
    return sql.Add(" ORDER BY " + view + ".ItemNumber");
}

// Whether the quote (or its version) has time-and-materials rate lines. A
// failed check is reported and counts as none, so every row of the quote prints.
bool QuoteLayout::CheckTimeRates(const std::string& quoteNumber, const orlan::Variant& versionNumber) {
    const bool version = !versionNumber.IsNull();
    const orlan::data::Statement sql =
        version ? orlan::data::Statement{"SELECT QuoteVersionItemTM.QuoteNumber FROM QuoteVersionItemTM "
                                         "WHERE QuoteVersionItemTM.QuoteNumber = ? "
                                         "AND QuoteVersionItemTM.VersionNumber = ?;",
                                         {quoteNumber, orlan::CLng(versionNumber)}}
                : orlan::data::Statement{"SELECT QuoteItemTM.QuoteNumber FROM QuoteItemTM "
                                         "WHERE QuoteItemTM.QuoteNumber = ?;",
                                         {quoteNumber}};
    orlan::data::RecordsetPtr rates;
    bool found = false;
    try {
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(sql, rates);
        found = !rates->IsEOF();
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(style_.objectID) + (version ? "-009" : "-007"),
                                       version ? messages::kCheckingTMVersionRatesError : messages::kCheckingTMRatesError,
                                       orlan::data::ShownStatement(sql));
    }
    modDataAccessHandler::CloseRecordset(rates);
    return found;
}

}  // namespace PrintLayouts
