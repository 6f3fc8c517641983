#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/Component.h"

// General-ledger codes for invoicing (COMMD014), read for the caller's
// company and the document's G/L code group. A missing row is no failure.
namespace OrlanShared::modGeneralLedgerProcessing {

// The customer's debtor account; empty when there is no row (a Null code is a failure).
std::string GetCustomerGLDebtorCode(Component& component, const std::string& vstrCustomerCode,
                                    const std::string& vstrTransactionType, std::int16_t vintCodeGroupID);

// With a row: both outputs from the row (Null as empty), True. Without: outputs untouched, False.
bool GetProjectGLCodes(Component& component, const std::string& vstrProjectCode, std::int16_t vintCodeGroupID,
                       const std::string& vstrTransactionType, const std::string& vstrItemType,
                       std::string& rstrIncomeExpenseCode, std::string& rstrDiscountCode);

// The tax-collected account of the tax code; empty when none.
std::string GetTaxGLCode(Component& component, std::int16_t vintCodeGroupID, const std::string& vstrTaxCode);

// The code group's service revenue offset account: True when the group has
// one (the output empty when its code is Null), False and empty when not.
bool GetServiceRevenueOffsetGLCode(Component& component, std::int16_t vintCodeGroupID, std::string& rstrAccountCode);

}  // namespace OrlanShared::modGeneralLedgerProcessing
