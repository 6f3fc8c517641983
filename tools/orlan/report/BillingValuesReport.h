#pragma once

#include <iosfwd>

#include "ReportCommands.h"
#include "UtilisationReports.h"

namespace orlan::host {

enum class BillingValuesRun { Value, Outstanding, Provisional, Billings };

struct BillingValuesChoice {
    BillingValuesRun run = BillingValuesRun::Value;
    ReportPeriod from, to;
    bool weeks = false;
    bool byProject = false;
    bool totalPrior = false;
    bool status = false;
};

// One of the billing values report's runs over six periods (or the weeks of
// them) from `from`, never past `to`: one line per quote or order (or per
// quote or order and project) with its customer, the six amounts with their
// status letters and its prior balance. 1 when the report was not built in full.
int RunBillingValuesReport(const BillingValuesChoice& choice, const ReportOptions& options, std::ostream& out,
                           std::ostream& err);

void AddBillingValuesReport(ReportCommands& commands);

}  // namespace orlan::host
