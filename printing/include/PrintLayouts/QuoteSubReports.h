#pragma once

#include <string>

#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {

// The tax table of an agreed-charge quote; its amounts in the quote's
// currency through the parent layout.
class rptQuotesEstimatesGSTACTotals : public orlan::report::ActiveReport {
public:
    rptQuotesEstimatesGSTACTotals();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;

private:
    void ReportHeader_Format();
    void Detail_Format();
};

// The tax codes of a time-and-materials quote, without amounts.
class rptQuotesEstimatesGSTTMTotals : public orlan::report::ActiveReport {
public:
    rptQuotesEstimatesGSTTMTotals();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;
};

// The quote's user-defined texts that print under its totals.
class rptQuotesEstimatesGSTUDT : public orlan::report::ActiveReport {
public:
    rptQuotesEstimatesGSTUDT();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;
};

// The quote's user-defined texts that print as attachments, after a page break.
class rptQuotesEstimatesGSTUDTAttachment : public orlan::report::ActiveReport {
public:
    rptQuotesEstimatesGSTUDTAttachment();
    // Set once its first text prints, and kept for the rest of the run.
    bool booPrintingUDTAttachments = false;

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;
};

}  // namespace PrintLayouts
