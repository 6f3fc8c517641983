/*
 * Runs the period-end checks on the current period and prints each answer with the messages that
 * check raised. The checks report through the user interface, so a collecting one is put in place
 * first and emptied after each check. Once the invoice run that was generating is marked finished,
 * the debtors check is asked again to show the changed state.
 */
#include <fmt/core.h>

#include <mutex>
#include <utility>
#include <vector>

#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CurrentPeriodEnd.h"
#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "orlan/ui/StoryUserInterface.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The front-end's period-end form shows the checks' boxes; the demo tells
// them under the check that showed them.
class CollectedMessages : public ui::UserInterface {
public:
    // Adds the message to the text collected so far and answers with the box's default button, so
    // a check goes on without waiting for anyone.
    ui::MsgBoxResult ShowMessage(const std::string& text, int style, const std::string&) override {
        std::lock_guard lock(mutex_);
        told_ += ui::StoryMessage(text, style, "    ");
        return ui::MsgBoxDefaultAnswer(style);
    }
    std::string Take() {
        std::lock_guard lock(mutex_);
        // Hands over the text and leaves an empty string under the same lock, so the next check
        // starts with none of this one's messages.
        return std::exchange(told_, {});
    }

private:
    std::mutex mutex_;
    std::string told_;
};

std::string PeriodLongDate(Date date) { return FormatDate(date, "d mmmm yyyy"); }

using Check = bool (CycleCloser::clsPeriodEndProcessing::*)(const std::string&, const std::string&, bool);

void TellCheck(CycleCloser::clsPeriodEndProcessing& periodEnd, CollectedMessages& messages, const char* name,
               Check check, const std::string& year, const std::string& period) {
    // The check runs in its own statement because its messages exist only afterwards. As an
    // argument of the print it could be evaluated after Take(), and its messages would then turn
    // up under the next check.
    const bool ready = (periodEnd.*check)(year, period, true);
    fmt::print("  ready to {}: {}\n{}", name, ready ? "yes" : "no", messages.Take());
}

// The sample firm's invoice run that was generating invoices when the period
// end began finishes; answers how many runs it was.
long FinishGeneratingRuns(DemoContext& demo, const OrlanShared::CallerContext& context) {
    // Execute's result is returned as the number of runs changed. The update clears the lock flag
    // and moves status '20' to '99', so its own condition no longer matches those rows: a second
    // call finds 0 unless another run has started.
    return demo.connection->Execute(
        "UPDATE InvoiceRunControl SET RecordLockedFlag = ?, inrcStatus = '99' WHERE CompanyID = ? AND "
        "RecordLockedFlag = ? AND inrcStatus = '20'",
        {Variant(false), Variant(context.vlngCompanyID.value_or(0)), Variant(true)});
}

}  // namespace

void ShowPeriodEnd(DemoContext& demo) {
    fmt::print("Period end\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kPeriodEndObjectID);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    std::string year, period;
    // Everything below needs the year and period filled in here, so the step ends when no current
    // period can be opened.
    if (!OpenCurrentPeriod(periodEnd, context, year, period)) return;
    // Not the period today falls in: the period end works on the oldest period not yet closed.
    fmt::print("  the period end's current period, the oldest not yet closed: {}/{}, {} ({}), {} to {}; {} periods in "
               "the year\n",
               year, period, periodEnd.pCurrentFinancialPeriodDescription(),
               periodEnd.pCurrentFinancialPeriodShortDescription(),
               PeriodLongDate(periodEnd.pCurrentFinancialPeriodStartDate()),
               PeriodLongDate(periodEnd.pCurrentFinancialPeriodEndDate()), periodEnd.pNoPeriodsInCurrentFinancialYear());

    const auto messages = std::make_shared<CollectedMessages>();
    // Kept as a named local so that it lasts through all the checks below; a temporary would be
    // gone at the end of this line.
    const ui::ScopedUserInterface collecting(messages);
    using Processing = CycleCloser::clsPeriodEndProcessing;
    TellCheck(periodEnd, *messages, "post timesheets", &Processing::pOkToPostTimesheets, year, period);
    TellCheck(periodEnd, *messages, "post debtors", &Processing::pOkToPostDebtors, year, period);
    TellCheck(periodEnd, *messages, "post creditors", &Processing::pOkToPostCreditors, year, period);
    TellCheck(periodEnd, *messages, "close the period", &Processing::pOkToCloseFinancialPeriod, year, period);
    std::string openWeeks;
    // The answer and the text are separate results: openWeeks is filled by the call, and is
    // printed whenever it is not empty.
    const bool weeksClosed = periodEnd.pAllEmployeeTimeControlRecordsClosedForEntry(year, period, openWeeks);
    fmt::print("  weeks closed for entry: {}\n", weeksClosed ? "all" : "not all");
    if (!openWeeks.empty()) fmt::print("{}", ui::StoryMessage(openWeeks, ui::vbInformation, "    "));

    // The debtors wait for the run that was generating; it finishes before they are posted.
    const long finished = FinishGeneratingRuns(demo, context);
    // The check is repeated only if a run was changed; with 0 the answer printed above still
    // stands.
    if (finished > 0) {
        fmt::print("  the invoice run that was generating has finished ({} run)\n", finished);
        TellCheck(periodEnd, *messages, "post debtors", &Processing::pOkToPostDebtors, year, period);
    }
}

}  // namespace orlan::host::demo
