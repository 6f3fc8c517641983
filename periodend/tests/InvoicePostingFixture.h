#pragma once

#include <string>
#include <vector>

#include "PeriodEndFixture.h"

namespace CycleCloser::testing {

// The debtor and the creditor runs walk a period's invoices alike; what tells
// their tests apart is the run, the invoice tables' names and columns, and the
// sales files the run writes.
struct InvoicePostingSide {
    using Run = bool (clsPeriodEndProcessing::*)(const std::string&, const std::string&, bool, double&, double&);
    Run run;
    const char* invoicePrefix;  // the tests' invoice numbers: prefix and a digit
    const char* headerTable;
    const char* itemTable;
    const char* numberColumn;
    const char* dateColumn;
    const char* statusColumn;
    const char* postedDateColumn;  // the period's stamp of the side
    const char* amountColumn;      // the side's amount in the sales files
    std::vector<const char*> files;
};

extern const InvoicePostingSide kDebtorSide;
extern const InvoicePostingSide kCreditorSide;

class InvoicePostingTest : public PeriodEndTest {
protected:
    explicit InvoicePostingTest(const InvoicePostingSide& side);

    // An invoice of company 1 awaiting posting, dated 10 February 2024.
    virtual void AddInvoice(const std::string& number, const Row& changes = {}) const = 0;
    // A miscellaneous item ("MI") of one on P1, of the company.
    virtual void AddFee(const std::string& invoice, int item, const char* description, double amount,
                        int company = 1) const = 0;

    // The side's run over 2024/02, not asked to be the current period.
    bool Post(double* invoices = nullptr);
    std::string Status(const std::string& invoice) const;
    bool Stamped() const;
    long FileRows() const;
    void ClearFiles() const;

    struct PostedCase {
        const char* name;
        Row changes;  // to the invoice's header
        bool posted;
    };
    // Each case's invoice, with a fee of 10, alone in the period beside another
    // company's invoice of the same number: posted or not, as the case says.
    void ExpectPostedAsTheCasesSay(const std::vector<PostedCase>& cases);
    // Five invoices of a fee of 10, the front-end cancelling while the third
    // shows: the third is posted whole, but the count is of the two before it.
    void ExpectACancelAfterTheThirdOfFivePostsItUncounted();
    // An invoice of January: the run refuses 2024/01 as not current, and
    // 2024/02 once its dates are gone, and writes nothing.
    void ExpectAPeriodNotCurrentOrWithoutDatesRefusedUntouched();

    const InvoicePostingSide& side;
};

}  // namespace CycleCloser::testing
