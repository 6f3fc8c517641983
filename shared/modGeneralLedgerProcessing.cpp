#include "OrlanShared/modGeneralLedgerProcessing.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modGeneralLedgerProcessing {
namespace {

using support::NumberLiteral;
using support::ScopedRecordset;
using support::TextLiteral;

std::string Point(const char* step) { return support::Point(messages::kGeneralLedgerCode, step); }

std::string Company(const Component& component) { return NumberLiteral(component, component.vlngCompanyID); }

std::string Group(const Component& component, std::int16_t group) {
    return NumberLiteral(component, static_cast<long>(group));
}

}  // namespace

std::string GetCustomerGLDebtorCode(Component& component, const std::string& vstrCustomerCode,
                                    const std::string& vstrTransactionType, std::int16_t vintCodeGroupID) {
    std::string sql;
    ScopedRecordset rs(component);
    try {
        sql = "SELECT cglcGLDebtorCode FROM CustomerGeneralLedgerControlCodes WHERE CompanyID = " +
              Company(component) + " AND cglcCustomerCode = " + TextLiteral(component, vstrCustomerCode) +
              " AND cglcTransactionType = " + TextLiteral(component, vstrTransactionType) +
              " AND cglcCodeGroupID = " + Group(component, vintCodeGroupID);
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return {};
        // A Null code is read directly: a failure, reported below.
        return orlan::CStr((*rs)["cglcGLDebtorCode"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kCustomerGLCodeError, sql);
        return {};
    }
}

bool GetProjectGLCodes(Component& component, const std::string& vstrProjectCode, std::int16_t vintCodeGroupID,
                       const std::string& vstrTransactionType, const std::string& vstrItemType,
                       std::string& rstrIncomeExpenseCode, std::string& rstrDiscountCode) {
    std::string sql;
    ScopedRecordset rs(component);
    try {
        sql = "SELECT pglcGLIncomeExpenseCode, pglcGLDiscountCode FROM ProjectGeneralLedgerControlCodes WHERE "
              "CompanyID = " + Company(component) + " AND pglcProjectCode = " +
              TextLiteral(component, vstrProjectCode) + " AND pglcCodeGroupID = " + Group(component, vintCodeGroupID) +
              " AND pglcTransactionType = " + TextLiteral(component, vstrTransactionType) +
              " AND pglcItemType = " + TextLiteral(component, vstrItemType);
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return false;
        rstrIncomeExpenseCode = modStringHandler::NzString((*rs)["pglcGLIncomeExpenseCode"].Value());
        rstrDiscountCode = modStringHandler::NzString((*rs)["pglcGLDiscountCode"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kProjectGLCodesError, sql);
        return false;
    }
}

std::string GetTaxGLCode(Component& component, std::int16_t vintCodeGroupID, const std::string& vstrTaxCode) {
    std::string sql;
    ScopedRecordset rs(component);
    try {
        sql = "SELECT tglcTaxCollectedGeneralLedgerCode FROM TaxGeneralLedgerControlCodes WHERE CompanyID = " +
              Company(component) + " AND tglcTaxCode = " + TextLiteral(component, vstrTaxCode) +
              " AND tglcCodeGroupID = " + Group(component, vintCodeGroupID);
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return {};
        return modStringHandler::NzString((*rs)["tglcTaxCollectedGeneralLedgerCode"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-003"), messages::kTaxGLCodeError, sql);
        return {};
    }
}

bool GetServiceRevenueOffsetGLCode(Component& component, std::int16_t vintCodeGroupID, std::string& rstrAccountCode) {
    rstrAccountCode.clear();
    std::string sql;
    ScopedRecordset rs(component);
    try {
        sql = "SELECT glacAccountCode FROM GeneralLedgerAccountCodes WHERE CompanyID = " + Company(component) +
              " AND glacCodeGroupID = " + Group(component, vintCodeGroupID) +
              " AND glacIsServiceRevenueOffset = " + support::BooleanLiteral(component, true) +
              " ORDER BY glacAccountID";
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return false;
        rstrAccountCode = modStringHandler::NzString((*rs)["glacAccountCode"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-SRO1"), messages::kServiceRevenueOffsetGLCodeError,
                                            sql);
        return false;
    }
}

}  // namespace OrlanShared::modGeneralLedgerProcessing
