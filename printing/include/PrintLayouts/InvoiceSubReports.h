#pragma once

#include <string>

#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {

// What a tax-invoice layout offers the sub-reports it holds.
class GSTInvoiceParent {
public:
    virtual ~GSTInvoiceParent() = default;
    // The document currency's pictures: with its decimals, and in whole units.
    std::string pstrREPORTCurrencyFormat;
    std::string pstrREPORTCurrencyFormatWholeDollar;
    // False when the parent starts; the totals narrow to the portrait footer once.
    bool pbooSubformShrunkAlready = false;
    // The amount as text in the invoice currency (byTransactionCurrency) or the company's.
    virtual std::string pFormat_CurrencyControl(bool byTransactionCurrency, double moneyValue) = 0;
};

// The tax summary of one invoice: a row per tax code.
class rptPrintGSTInvoiceTotalSub : public orlan::report::ActiveReport {
public:
    rptPrintGSTInvoiceTotalSub();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;

private:
    void ReportHeaderFormat();
    void DetailFormat();
};

// The invoice's user-defined texts that print on the invoice.
class rptPrintGSTInvoiceUDT : public orlan::report::ActiveReport {
public:
    rptPrintGSTInvoiceUDT();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;
};

// The invoice's user-defined texts that print as attachments, by text id.
class rptPrintGSTInvoiceUDTAttachment : public orlan::report::ActiveReport {
public:
    rptPrintGSTInvoiceUDTAttachment();
    // True while its rows print; the parent resets it for each of its own rows.
    bool booPrintingUDTAttachments = false;

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;
};

}  // namespace PrintLayouts
