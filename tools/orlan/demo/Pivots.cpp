#include <fmt/core.h>

#include <map>
#include <string>
#include <vector>

#include "CrossTabBuilder/PivotClass.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "CrossTabBuilder/messages.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The criteria of a pivot: every period, or every week.
void SavePivotCriteria(const DemoContext& demo, const OrlanShared::CallerContext& context) {
    const std::vector<Variant> key{Variant(*context.vlngCompanyID), Variant(context.vstrSystemUserID),
                                   Variant(context.vlngPID), Variant(context.vstrCallingObjectID)};
    demo.connection->Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                             "AND symmLogonUserPID = ? AND symmObjectID = ?",
                             key);
    std::vector<Variant> values = key;
    for (const char* bound : {"1900", "01", "9999", "99"}) values.emplace_back(bound);
    values.emplace_back(DateSerial(1900, 1, 1));
    values.emplace_back(DateSerial(9999, 12, 31));
    demo.connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                             "symmObjectID, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod, "
                             "FromServiceOrWeekEndDate, ToServiceOrWeekEndDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             values);
}

// The split pivots share each project's sales among its sales persons: the
// projects whose shares add to less (or more) than the whole, by their total.
void TellPartialSalesSplits(DemoContext& demo) {
    data::Recordset splits;
    splits.Open("SELECT prcsProjectCode, SUM(prcsPercentageSplit) AS Share FROM ProjectEmployeeRevenueCostAllocationSplits "
                "GROUP BY prcsProjectCode HAVING SUM(prcsPercentageSplit) <> 100 ORDER BY 2, 1",
                demo.connection);
    std::map<double, std::vector<std::string>> byShare;
    for (; !splits.IsEOF(); splits.MoveNext())
        byShare[CDbl(splits["Share"].Value())].push_back(CStr(splits["prcsProjectCode"].Value()));
    for (const auto& [share, projects] : byShare)
        fmt::print("  PRJFR005 and PRJFR004 share each project's sales among its sales persons: the shares of {} add "
                   "to {:g} %, so they hold {:g} % of those projects' sales\n",
                   Join(projects, ", "), share, share);
}

// The billable split copies each period sales row twice, its billable hours
// and the rest, each copy with all the row's amounts: its amounts add to twice
// the rows'. Told with what the rows themselves hold.
void TellBillableSplitAmounts(DemoContext& demo) {
    data::Recordset rows;
    rows.Open("SELECT COUNT(*) AS SalesRows, SUM(InvoiceSalesAmount) AS InvoiceSales, SUM(ProjectMargin) AS Margin "
              "FROM ProjectPeriodSalesAnalysis WHERE TimesheetCostedHours <> 0 OR TimesheetBillableHours <> 0 "
              "OR TimesheetTotalHours <> 0",
              demo.connection);
    auto amount = [&](const char* column) { return rows[column].Value().IsNull() ? 0.0 : CDbl(rows[column].Value()); };
    fmt::print("  PRJFR011 sets each period sales row's billable hours against the rest: each of the {} rows with "
               "hours is there twice, each time with all its amounts, so its sums are twice the rows' (invoice sales "
               "{:.2f}, project margin {:.2f})\n",
               CLng(rows["SalesRows"].Value()), amount("InvoiceSales"), amount("Margin"));
}

}  // namespace

void WritePivots(DemoContext& demo) {
    fmt::print("Pivot workbooks\n");
    for (const char* id : {"PRJFR007", "PRJFR008", "PRJFR015", "PRJFR016", "PRJFR021",
                           // The sales pivots.
                           "PRJFR009", "PRJFR010", "PRJFR011", "PRJFR005", "PRJFR004"}) {
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        // The project sales analysis with each row's billable hours set against the rest.
        if (auto* salesAnalysis = dynamic_cast<CrossTabBuilder::clsPRJFR011*>(pivot.get()))
            salesAnalysis->SetPivotType(CrossTabBuilder::messages::kBillableHoursPivot);
        const OrlanShared::CallerContext context = FrontEndContext(demo, id);
        SavePivotCriteria(demo, context);
        WriteDemoPivot(demo, *pivot, context);
    }
    TellBillableSplitAmounts(demo);
    TellPartialSalesSplits(demo);
}

}  // namespace orlan::host::demo
