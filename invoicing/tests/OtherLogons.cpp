/*
 * Runs several logons against the same database at once and judges how they fared. RaceLogons
 * starts a child process per logon, gives it its own context and LogonObjects, and turns the
 * answer of the work into an exit code. LogonsNotRefused then sets those codes against the error
 * log, which the claim refusal number splits into refusals and other errors. TablesAsText gives a
 * comparable picture of tables, for taking before and after an operation.
 */
#include "OtherLogons.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "BillingFixture.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/testkit/ChildProcesses.h"

namespace BillingEngine::testing {

namespace {

// Added to the logon number, this gives the racing logons process IDs that differ from one
// another: logon 2 gets 7002.
constexpr long kFirstRacingPID = 7000;

std::string RowAsText(const Values& row) {
    std::string text;
    for (const auto& [column, value] : row) text += column + "=" + Shown(value) + ";";
    return text;
}

}  // namespace

// The context is taken by value, so changing the user and dropping the connection leaves the
// caller's context as it was.
OrlanShared::CallerContext LogonContext(OrlanShared::CallerContext context, int logon) {
    context.vstrSystemUserID = "logon" + std::to_string(logon);
    context.vlngPID = kFirstRacingPID + logon;
    context.vadoDBConnection.reset();
    return context;
}

// The object is kept after the first call, so later calls in the same piece of work meet the state
// earlier ones left. The other three accessors follow the same pattern with the same context.
clsGenerateInvoices& LogonObjects::Operations() {
    if (!operations_) {
        operations_ = std::make_unique<clsGenerateInvoices>();
        operations_->pInitializeGenerateInvoices(context_);
    }
    return *operations_;
}

clsGenerateProFormas& LogonObjects::Generator() {
    if (!generator_) {
        generator_ = std::make_unique<clsGenerateProFormas>();
        generator_->pInitializeGenerateProFormaInvoices(context_);
    }
    return *generator_;
}

clsTimesheetsSelected& LogonObjects::TimesheetSelection() {
    if (!timesheets_) {
        timesheets_ = std::make_unique<clsTimesheetsSelected>();
        timesheets_->pInitializeTimesheetsSelectedForInvoicing(context_);
    }
    return *timesheets_;
}

clsOrderItemsSelected& LogonObjects::OrderItemSelection() {
    if (!orderItems_) {
        orderItems_ = std::make_unique<clsOrderItemsSelected>();
        orderItems_->pInitializeOrderItemsSelectedForInvoicing(context_);
    }
    return *orderItems_;
}

// Work that never returns a value cannot pass for True or False, because outcome starts at 255.
// The join has to come before the return, since the thread writes to a local variable of this
// function.
std::vector<int> RaceLogons(const OrlanShared::CallerContext& context, int count,
                            const std::function<bool(LogonObjects&, int logon)>& work) {
    return orlan::testkit::RunInChildProcesses(count, [&](int logon) {
        // The parent's thread keeps the parent's connections, which a child
        // must not touch: each logon works on a thread and connections of its own.
        int outcome = 255;
        std::thread([&] {
            // Built inside the thread, the objects are also destroyed there, before the join
            // completes.
            LogonObjects objects(LogonContext(context, logon));
            outcome = work(objects, logon) ? 0 : 1;
        }).join();
        return outcome;
    });
}

std::vector<std::string> ClaimRefusals(const std::vector<orlan::testkit::ErrorLogRow>& log, const std::string& user) {
    std::vector<std::string> refusals;
    for (const auto& row : log)
        if (row.userId == user && row.number == OrlanShared::kErrClaimedByAnotherLogon)
            refusals.push_back(row.description);
    return refusals;
}

// The complement of ClaimRefusals: between them they account for all of the logon's rows in the
// log, none of them twice.
std::vector<std::string> OtherErrorPoints(const std::vector<orlan::testkit::ErrorLogRow>& log,
                                          const std::string& user) {
    std::vector<std::string> points;
    for (const auto& row : log)
        if (row.userId == user && row.number != OrlanShared::kErrClaimedByAnotherLogon) points.push_back(row.point);
    return points;
}

// With two logons where one is refused, the result is 1. If no points are given, an error other
// than a refusal fails the expectation.
int LogonsNotRefused(const std::vector<int>& outcomes, const std::vector<orlan::testkit::ErrorLogRow>& log,
                     std::int32_t run, const std::vector<std::string>& nothingLeftPoints) {
    int notRefused = 0;
    for (int logon = 0; logon < static_cast<int>(outcomes.size()); ++logon) {
        const std::string user = "logon" + std::to_string(logon);
        SCOPED_TRACE(user);
        const auto refusals = ClaimRefusals(log, user);
        const auto reported = OtherErrorPoints(log, user);
        EXPECT_TRUE(outcomes[logon] == 0 || outcomes[logon] == 1) << "ended with " << outcomes[logon];
        // Refused the run, and told which other logon holds it.
        if (!refusals.empty()) {
            EXPECT_EQ(outcomes[logon], 1);
            EXPECT_EQ(refusals.size(), 1u) << refusals[0];
            bool anotherNamed = false;
            // A refusal must name some logon other than the refused one. The " on " after the
            // number matters: without it "logon1" would also be found in "logon10".
            for (int other = 0; other < static_cast<int>(outcomes.size()); ++other)
                if (other != logon && refusals[0].find("Invoice run " + std::to_string(run) + " is in use by logon" +
                                                       std::to_string(other) + " on ") != std::string::npos)
                    anotherNamed = true;
            EXPECT_TRUE(anotherNamed) << refusals[0];
            EXPECT_EQ(reported, std::vector<std::string>{});
            continue;
        }
        // It did the work, or came after the other and found nothing left to do.
        ++notRefused;
        for (const std::string& point : reported)
            EXPECT_NE(std::find(nothingLeftPoints.begin(), nothingLeftPoints.end(), point), nothingLeftPoints.end())
                << point;
        // A logon that reported nothing must have answered True. One that reported an accepted
        // point may have answered either way.
        if (reported.empty()) {
            EXPECT_EQ(outcomes[logon], 0);
        }
    }
    return notRefused;
}

// A SELECT without ORDER BY promises no order, so rows are sorted within their table before two
// pictures can be compared. The table names go into the SQL as given, so a name with a space must
// arrive quoted.
std::vector<std::string> TablesAsText(const orlan::data::ConnectionPtr& connection,
                                      const std::vector<std::string>& tables) {
    std::vector<std::string> text;
    for (const std::string& table : tables) {
        std::vector<std::string> rows;
        for (const Values& row : orlan::testkit::ReadRows(connection, "SELECT * FROM " + table))
            rows.push_back(table + ": " + RowAsText(row));
        std::sort(rows.begin(), rows.end());
        text.insert(text.end(), rows.begin(), rows.end());
    }
    return text;
}

}  // namespace BillingEngine::testing
