#include "PrintLayouts/modCompanyProcessing.h"

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modADODataAccessHandler.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/data/ShownStatement.h"

namespace PrintLayouts::modCompanyProcessing {
namespace {

using OrlanShared::modStringHandler::NzInteger;
using OrlanShared::modStringHandler::NzString;
using modDataAccessHandler::ScopedRecordset;

std::string Point(const char* step) { return std::string(messages::kCompanyCode) + step; }

}  // namespace

bool pSetCompanyDetails(std::int32_t companyID) {
    const orlan::data::Statement sql{"SELECT Company.*, CurrencyCodes.* FROM Company INNER JOIN CurrencyCodes "
                                     "ON Company.CurrencyCode = CurrencyCodes.cucoCurrencyCode "
                                     "WHERE Company.CompanyID = ?;",
                                     {companyID}};
    try {
        ScopedRecordset rs;
        rs.OpenReadOnly(sql);
        if (!rs.HasRow()) return false;
        Environment& env = Env();
        CompanyCurrency& currency = State().currency;
        env.vstrCompanyName = NzString(rs->Fields("CompanyName").Value());
        env.vstrCompanyAbbreviatedName = NzString(rs->Fields("CompanyAbbreviatedName").Value());
        env.vstrCompanyCurrencyText = NzString(rs->Fields("cucoCurrencyName").Value());
        env.vstrCompanyCurrencyAbbreviatedText = NzString(rs->Fields("cucoCurrencyAbbreviatedName").Value());
        env.vstrCompanyCurrencyCode = NzString(rs->Fields("cucoCurrencyCode").Value());
        env.vstrCompanyCurrencySymbol = NzString(rs->Fields("cucoCurrencySymbol").Value());
        currency.gintCurrencyDigitsAfterDecimal = NzInteger(rs->Fields("cucoCurrencyDigitsAfterDecimal").Value());
        currency.gstrCurrencyDecimalSymbol = NzString(rs->Fields("cucoCurrencyDecimalSymbol").Value());
        currency.gintCurrencyDigitGrouping = NzInteger(rs->Fields("cucoCurrencyDigitGrouping").Value());
        currency.gstrCurrencyDigitGroupSizes = NzString(rs->Fields("cucoCurrencyDigitGroupSizes").Value());
        currency.gstrCurrencyDigitGroupingSymbol = NzString(rs->Fields("cucoCurrencyDigitGroupingSymbol").Value());
        currency.gintCurrencyPositivePattern = NzInteger(rs->Fields("cucoCurrencyPositivePattern").Value());
        currency.gintCurrencyNegativePattern = NzInteger(rs->Fields("cucoCurrencyNegativePattern").Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrent(Point("-COY1"), messages::kCompanyDetailsError,
                                       orlan::data::ShownStatement(sql));
        return false;
    }
}

bool GetCompanyInvoiceLogoDetails(std::int32_t companyID, std::string& rstrLogoFileName, std::string& rstrCompanyName) {
    rstrLogoFileName.clear();
    rstrCompanyName = Env().vstrCompanyName;
    try {
        ScopedRecordset rs;
        rs.OpenReadOnly("SELECT Company.CompanyName, Company.InvoiceLogoFileName  FROM Company "
                        "WHERE (((Company.CompanyID)= ?));",
                        {companyID});
        if (!rs.HasRow()) return false;
        rstrLogoFileName = NzString(rs->Fields("InvoiceLogoFileName").Value());
        rstrCompanyName = NzString(rs->Fields("CompanyName").Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentRunOn(Point("-COY3"), messages::kInvoiceLogoError);
        return false;
    }
}

bool GetGSTText(std::int32_t companyID, std::string& rstrGSTText) {
    rstrGSTText.clear();
    try {
        ScopedRecordset rs;
        rs.OpenReadOnly("SELECT Company.GSTText FROM Company WHERE (((Company.CompanyID)= ?));", {companyID});
        if (!rs.HasRow()) return false;
        rstrGSTText = NzString(rs->Fields("GSTText").Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentRunOn(Point("-COY10"), messages::kGSTTextError);
        return false;
    }
}

}  // namespace PrintLayouts::modCompanyProcessing
