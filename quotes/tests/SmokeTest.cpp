#include <gtest/gtest.h>
#include <iostream>
#include "ReconcileFixture.h"

namespace SalesDesk::testing {
TEST_F(ReconcileTest, Smoke) {
    AddQuote("Q1");
    AddItem("Q1", 1, "SE");
    AddItem("Q1", 2, "PP", {{"QuoteOrderDate", D(2019, 8, 2)}});
    AddTMItem("Q1", 1);
    AddBillingScheduleItem("Q1", 1, "SE");
    Reconcile("Q1");
    for (auto p : ErrorLog()) std::cout << p.point << " " << p.description << " | " << p.detail << "\n";
    for (const char* t : {"QuoteProjectCrossReference", "QuoteProjectPeriodValues", "QuoteProjectWeekBDValues", "QuoteProjectBillingScheduleCrossReference"})
      for (auto& row : ValueRows(t, "Q1")) { std::cout << t << ":"; for (auto& [k, v] : row) if (!v.IsNull()) std::cout << " " << k << "=" << orlan::CStr(v); std::cout << "\n"; }
    auto h = QuoteHeaderRow("Q1");
    for (auto& [k, v] : h) if (!v.IsNull()) std::cout << " " << k << "=" << orlan::CStr(v);
    std::cout << "\n" << reconcile.pNumberOfRecordsReconciled() << "\n";
}
}
