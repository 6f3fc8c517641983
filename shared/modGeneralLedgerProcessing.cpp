#include "OrlanShared/modGeneralLedgerProcessing.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modGeneralLedgerProcessing {
namespace {

using orlan::data::ShownStatement;
using orlan::data::Statement;
using support::ScopedRecordset;

std::string Point(const char* step) { return support::Point(messages::kGeneralLedgerCode, step); }

}  // namespace

std::string GetCustomerGLDebtorCode(Component& component, const std::string& vstrCustomerCode,
                                    const std::string& vstrTransactionType, std::int16_t vintCodeGroupID) {
    const Statement sql{"SELECT cglcGLDebtorCode FROM CustomerGeneralLedgerControlCodes WHERE CompanyID = ? AND "
                        "cglcCustomerCode = ? AND cglcTransactionType = ? AND cglcCodeGroupID = ?",
                        {component.vlngCompanyID, vstrCustomerCode, vstrTransactionType, vintCodeGroupID}};
    ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return {};
        // A Null code is read directly: a failure, reported below.
        return orlan::CStr((*rs)["cglcGLDebtorCode"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kCustomerGLCodeError, ShownStatement(sql));
        return {};
    }
}

bool GetProjectGLCodes(Component& component, const std::string& vstrProjectCode, std::int16_t vintCodeGroupID,
                       const std::string& vstrTransactionType, const std::string& vstrItemType,
                       std::string& rstrIncomeExpenseCode, std::string& rstrDiscountCode) {
    const Statement sql{"SELECT pglcGLIncomeExpenseCode, pglcGLDiscountCode FROM ProjectGeneralLedgerControlCodes WHERE "
                        "CompanyID = ? AND pglcProjectCode = ? AND pglcCodeGroupID = ? AND pglcTransactionType = ? AND "
                        "pglcItemType = ?",
                        {component.vlngCompanyID, vstrProjectCode, vintCodeGroupID, vstrTransactionType, vstrItemType}};
    ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return false;
        rstrIncomeExpenseCode = modStringHandler::NzString((*rs)["pglcGLIncomeExpenseCode"].Value());
        rstrDiscountCode = modStringHandler::NzString((*rs)["pglcGLDiscountCode"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kProjectGLCodesError, ShownStatement(sql));
        return false;
    }
}

std::string GetTaxGLCode(Component& component, std::int16_t vintCodeGroupID, const std::string& vstrTaxCode) {
    const Statement sql{"SELECT tglcTaxCollectedGeneralLedgerCode FROM TaxGeneralLedgerControlCodes WHERE CompanyID = ? "
                        "AND tglcTaxCode = ? AND tglcCodeGroupID = ?",
                        {component.vlngCompanyID, vstrTaxCode, vintCodeGroupID}};
    ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return {};
        return modStringHandler::NzString((*rs)["tglcTaxCollectedGeneralLedgerCode"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-003"), messages::kTaxGLCodeError, ShownStatement(sql));
        return {};
    }
}

bool GetServiceRevenueOffsetGLCode(Component& component, std::int16_t vintCodeGroupID, std::string& rstrAccountCode) {
    rstrAccountCode.clear();
    const Statement sql{"SELECT glacAccountCode FROM GeneralLedgerAccountCodes WHERE CompanyID = ? AND glacCodeGroupID = ? "
                        "AND glacIsServiceRevenueOffset = 1 ORDER BY glacAccountID",
                        {component.vlngCompanyID, vintCodeGroupID}};
    ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (rs.Empty()) return false;
        rstrAccountCode = modStringHandler::NzString((*rs)["glacAccountCode"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-SRO1"), messages::kServiceRevenueOffsetGLCodeError,
                                            ShownStatement(sql));
        return false;
    }
}

}  // namespace OrlanShared::modGeneralLedgerProcessing
