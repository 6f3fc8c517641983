#pragma once

#include <cstdint>
#include <string>

#include "PrintLayouts/DocumentCurrency.h"
#include "PrintLayouts/InvoiceSubReports.h"
#include "orlan/data/Statement.h"

namespace PrintLayouts {

class rptQuotesEstimatesGSTUDTAttachment;

// A printed quote or order: the one quote (or stored version of it) that
// the logon's [Main Menu] row of the layout names. The agreed-charge and the
// time-and-materials layouts derive from this class; what differs between
// them is their style and their item lines.
class QuoteLayout : public orlan::report::ActiveReport, public GSTInvoiceParent {
public:
    std::string pFormat_CurrencyControl(bool byTransactionCurrency, double moneyValue) override;

    // "Current" or "Version" once report start has chosen the record source.
    const std::string& RecordSourceType() const { return mstrRecordSourceType; }

    struct QuoteLayoutStyle;

protected:
    explicit QuoteLayout(const QuoteLayoutStyle& style);

    void ReportStart() override;
    void NoData(bool& cancel) override;
    void PageEnd() override;
    void ReportEnd() override;
    void Activate() override;
    void Deactivate() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;

    bool AgreedCharge() const;
    rptQuotesEstimatesGSTUDTAttachment& Attachments();
    // Hands a sub-report its statement on the component's connection.
    static void GiveData(orlan::report::Control& subReport, const orlan::data::Statement& sql);
    // The quote number the page header shows, as the footers' statements use it.
    std::string QuoteNumber();
    // Whether the quote's check box of that name is ticked (True; Null is not).
    bool BoxTicked(const char* control);

    // Page header.
    void PageHeader_Format();
    void PageHeader_BeforePrint();
    void hdrQuoteNumber_Format();
    void LoadQuoteHeadings();
    void LoadProjectTitle();
    void SetServiceEstimateLabels();

    // The closing band: the user-defined texts and the page break before the attachments.
    void FillUserDefinedTexts();
    orlan::data::Statement UDTQuery(bool attachments);

    // Page footer, both layouts.
    void SetSettlementTerms(orlan::data::Statement& sql);
    void SetTaxWording(const char* amountCaption);
    bool PrintsIncludingTax();

    const QuoteLayoutStyle& style_;
    DocumentCurrency currency_;

    std::string mstrMainMenuObjectID;
    std::string mstrRecordSourceType;
    std::int32_t mintVersionNumber = 0;
    std::string mstrGSTText;
    std::int32_t mintQuotePageNumber = 0;
    // The engine's page on which the quote's first section was laid out.
    int mintQuoteFirstPage = 1;

private:
    void ChooseRecordSource();
    orlan::data::Statement AgreedChargeRecordSource(const std::string& quoteNumber, bool version);
    orlan::data::Statement TimeRecordSource(const std::string& quoteNumber, const orlan::Variant& versionNumber);
    bool CheckTimeRates(const std::string& quoteNumber, const orlan::Variant& versionNumber);
};

// The agreed-charge quote ("PRJRP064"): priced items, a running total carried
// from page to page and the quote total on its last page.
class rptQuotesEstimatesGSTAC : public QuoteLayout {
public:
    rptQuotesEstimatesGSTAC();

private:
    void Detail_Format();
    void Detail_AfterPrint();
    void ftrQuoteNumberTotals_Format();
    void ftrQuoteNumber_Format();
    void PageFooter_Format();
    void SetPageFooterTotalsVisible(bool hide);

    // The amount of the line last laid out; added to the carried-forward
    // amount once the line has printed, on the page it printed on.
    double mdblLineAmount = 0;
    bool mbooPrintQuoteTotals = false;
    bool mbooHidePageTotals = false;
    double mdblAmountCarriedForward = 0;
};

// The time-and-materials quote ("PRJRP063"): service rates by service, item
// and resource, with the estimate figures the quote asks for.
class rptQuotesEstimatesGSTTM : public QuoteLayout {
public:
    rptQuotesEstimatesGSTTM();

private:
    void Detail_Format();
    void ftrQuoteNumberTotals_Format();
    void ftrQuoteNumber_Format();
    void PageFooter_Format();
    std::string GetCostingDescription(std::int32_t itemNumber);
    std::string GetEmployeeName(const std::string& employeeNumber);
};

}  // namespace PrintLayouts
