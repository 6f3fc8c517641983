#pragma once

// Logons other than the test's own, as a second user's front-end makes them:
// a caller context of their own, and logons racing each other in processes
// of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/testkit/ComponentTest.h"

namespace BillingEngine::testing {

// Logon i of the racing logons: user "logon<i>", PID 7000 + i, with a
// connection of its own opened from the connection text.
OrlanShared::CallerContext LogonContext(OrlanShared::CallerContext context, int logon);

// The classes a logon works through, each made and initialised when first asked for.
class LogonObjects {
public:
    explicit LogonObjects(OrlanShared::CallerContext context) : context_(std::move(context)) {}
    clsGenerateInvoices& Operations();
    clsGenerateProFormas& Generator();
    clsTimesheetsSelected& TimesheetSelection();
    clsOrderItemsSelected& OrderItemSelection();

private:
    OrlanShared::CallerContext context_;
    std::unique_ptr<clsGenerateInvoices> operations_;
    std::unique_ptr<clsGenerateProFormas> generator_;
    std::unique_ptr<clsTimesheetsSelected> timesheets_;
    std::unique_ptr<clsOrderItemsSelected> orderItems_;
};

// Runs `work` as `count` logons started together in processes of their own,
// each on a thread of its own with the context LogonContext gives; answers
// each logon's outcome: 0 when work answered True, 1 when it answered False,
// else 128 + the signal or 255 when it raised.
std::vector<int> RaceLogons(const OrlanShared::CallerContext& context, int count,
                            const std::function<bool(LogonObjects&, int logon)>& work);

// What the error log says of one logon's refusals: the descriptions of the
// rows at which it was refused a run that another logon held.
std::vector<std::string> ClaimRefusals(const std::vector<orlan::testkit::ErrorLogRow>& log, const std::string& user);

// The points of the logon's error-log rows that are not claim refusals.
std::vector<std::string> OtherErrorPoints(const std::vector<orlan::testkit::ErrorLogRow>& log,
                                          const std::string& user);

// Expects of each racing logon that it did the work (True, nothing
// reported), or was refused the run (False, told which other logon held
// it), or came after and found nothing left to do (reported only at one of
// the points given); answers how many were not refused.
int LogonsNotRefused(const std::vector<int>& outcomes, const std::vector<orlan::testkit::ErrorLogRow>& log,
                     std::int32_t run, const std::vector<std::string>& nothingLeftPoints = {});

// Every row of the tables, as text and in a fixed order: what a refused
// operation must leave as it was.
std::vector<std::string> TablesAsText(const orlan::data::ConnectionPtr& connection,
                                      const std::vector<std::string>& tables);

}  // namespace BillingEngine::testing
