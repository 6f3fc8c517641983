#pragma once

#include <cstdint>
#include <string>

#include "PrintLayouts/DocumentCurrency.h"
#include "PrintLayouts/InvoiceSubReports.h"
#include "orlan/data/Statement.h"

namespace PrintLayouts {

// The printed tax invoice: every invoice among the logon's selected work
// rows, grouped by invoice number, each starting a page. The landscape
// layout is this class; the portrait one derives from it.
class rptPrintGSTInvoice : public orlan::report::ActiveReport, public GSTInvoiceParent {
public:
    rptPrintGSTInvoice();

    std::string pFormat_CurrencyControl(bool byTransactionCurrency, double moneyValue) override;

    // What differs between the landscape and the portrait layout.
    struct InvoiceLayoutStyle;

protected:
    explicit rptPrintGSTInvoice(const InvoiceLayoutStyle& style);

    void ReportStart() override;
    void NoData(bool& cancel) override;
    void PageEnd() override;
    void ReportEnd() override;
    void Activate() override;
    void Deactivate() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;

private:
    bool Portrait() const;
    bool ReadInvoicePrintOptions(double& topOffset, double& leftOffset);
    void MoveAddressBlock(double topOffset, double leftOffset);
    rptPrintGSTInvoiceUDTAttachment& Attachments();

    void hdrInvoiceNumber_Format();
    void hdrInvoiceNumber_BeforePrint();
    void StampDatePrinted();
    void LoadBillerDetails();
    void ReadInvoiceType();
    void ReadCustomerFormat();

    void Detail_Format();
    void Detail_AfterPrint();
    void FormatDetailLineText();

    void ftrInvoiceNumberTotals_Format();
    void ftrInvoiceNumber_Format();
    bool CheckInvoiceUDTs(bool attachments);
    orlan::data::Statement UDTQuery(bool attachments);

    void PageFooter_Format();
    void SetPageFooterTotalsVisible(bool hide);
    void SetPageFooterDetailsVisible(bool show);
    bool SetTotalLines(std::int16_t invoiceFormat, bool debit);
    void SetPaymentTerms();
    void SetOrderNumberLine();
    void NegateFooterAmounts();
    void SetFooterAmount(const char* field, const char* label, double value);

    const InvoiceLayoutStyle& style_;
    DocumentCurrency currency_;

    // Kept for the run; the events hand values to each other through these.
    std::string mstrMainMenuObjectID;
    bool mbooAdditionalSpaceLine = false;
    std::int32_t mlngBillerAddressOption = 0;
    std::string mstrGSTText;
    bool mbooDebitFlag = true;
    std::int16_t mintInvoiceFormatID = 1;
    std::int16_t mintInvoicePageNumber = 0;
    std::string mstrCurrentInvoiceNumber;
    std::int32_t mlngCurrentCompanyID = 0;
    double mdblLastItemAmount = 0;
    double mdblAmountCarriedForward = 0;
    bool mbooPrintInvoiceTotals = false;
    bool mbooHidePageTotals = false;
};

class rptPrintGSTInvoicePortrait : public rptPrintGSTInvoice {
public:
    rptPrintGSTInvoicePortrait();
};

}  // namespace PrintLayouts
