#pragma once

#include <set>
#include <string>

#include "PeriodEndFixture.h"
#include "TableSnapshot.h"

namespace CycleCloser::testing {

// The tables a period end writes, beside the period's flags.
extern const char* const kPeriodEndTables[17];

// A period of every kind of posting: February 2024 of company 1 with its
// time, an invoice and a supplier invoice, and the ledgers the adjustments
// carry, over the posting masters.
class WholePeriodTest : public PeriodEndTest {
protected:
    explicit WholePeriodTest(
        orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // February's time of two employees; January's time, posted with its
    // charge accrual and billed by February's invoice; the invoice and a
    // supplier invoice of February; January's accruals and prepayments to
    // carry, and February's entered by hand.
    void AddPeriod() const;
    void Ledger(const char* table, const char* period, int item, double opening, double amount, double closing,
                const char* origin, const Row& changes = {}) const;
    void Prepayment(const char* side, const char* period, int item, double amount) const;
    void InvoiceItem(int item, const char* type, const Row& changes) const;

    // The period end of 2024/02 as the accounts team runs it.
    void PostPeriod();

    TableRows Snapshot(const std::set<std::string>& leftOut = {}) const;
};

}  // namespace CycleCloser::testing
