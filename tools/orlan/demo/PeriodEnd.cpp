#include <fmt/core.h>

#include <mutex>
#include <utility>
#include <vector>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's period-end form shows the checks' boxes; the demo lists
// their texts under the check that showed them.
class CollectedMessages : public ui::UserInterface {
public:
    ui::MsgBoxResult ShowMessage(const std::string& text, int style, const std::string&) override {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
        return ui::MsgBoxDefaultAnswer(style);
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(texts_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::string> texts_;
};

std::string PeriodLongDate(Date date) { return FormatDate(date, "d mmmm yyyy"); }

// The text on one line: its line breaks as " / ", blank lines dropped.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const std::string& part : Split(Replace(text, "\r\n", "\n"), "\n"))
        if (!Trim(part).empty()) line += (line.empty() ? "" : " / ") + Trim(part);
    return line;
}

}  // namespace

void ShowPeriodEnd(DemoContext& demo) {
    fmt::print("Period end\n");
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    if (!OpenCurrentPeriod(periodEnd, FrontEndContext(demo, kPeriodEndObjectID), year, period)) return;
    fmt::print("  current period: {}/{}, {} ({}), {} to {}; {} periods in the year\n", year, period,
               periodEnd.pCurrentFinancialPeriodDescription(), periodEnd.pCurrentFinancialPeriodShortDescription(),
               PeriodLongDate(periodEnd.pCurrentFinancialPeriodStartDate()),
               PeriodLongDate(periodEnd.pCurrentFinancialPeriodEndDate()), periodEnd.pNoPeriodsInCurrentFinancialYear());

    const auto messages = std::make_shared<CollectedMessages>();
    const ui::ScopedUserInterface collecting(messages);
    using Check = bool (CycleCloser::clsPeriodEndProcessing::*)(const std::string&, const std::string&, bool);
    const std::pair<const char*, Check> checks[] = {
        {"post timesheets", &CycleCloser::clsPeriodEndProcessing::pOkToPostTimesheets},
        {"post debtors", &CycleCloser::clsPeriodEndProcessing::pOkToPostDebtors},
        {"post creditors", &CycleCloser::clsPeriodEndProcessing::pOkToPostCreditors},
        {"close the period", &CycleCloser::clsPeriodEndProcessing::pOkToCloseFinancialPeriod},
    };
    for (const auto& [name, check] : checks) {
        const bool ready = (periodEnd.*check)(year, period, true);
        fmt::print("  ready to {}: {}\n", name, ready ? "yes" : "no");
        for (const std::string& text : messages->Take()) fmt::print("    {}\n", OneLine(text));
    }
    std::string openWeeks;
    const bool weeksClosed = periodEnd.pAllEmployeeTimeControlRecordsClosedForEntry(year, period, openWeeks);
    fmt::print("  weeks closed for entry: {}\n", weeksClosed ? "all" : "not all");
    if (!openWeeks.empty()) fmt::print("    {}\n", OneLine(openWeeks));
}

}  // namespace orlan::host::demo
