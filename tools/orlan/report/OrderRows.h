#pragma once

#include "ReportCommands.h"
#include "orlan/data/Statement.h"

namespace orlan::host {

// The rows of the order reports' work tables a logon built, in the order the
// reports print them: quotes and orders by number, then their project lines
// by quote and project code, each time the rows of no order or no project
// after the others, on every collation; rows of one key as they were written.
data::Statement OrderRowsStatement(const ReportLogon& logon);
data::Statement ProjectRowsStatement(const ReportLogon& logon);

}  // namespace orlan::host
