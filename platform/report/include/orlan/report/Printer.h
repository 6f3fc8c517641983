#pragma once

#include <string>

#include "orlan/report/PageCollection.h"

namespace orlan::report {

// Prints pages as one job named after the report. The printer is the one
// the ReportPrinter setting names, through lp when lp is installed;
// otherwise each job is a PDF file in the spool folder (ReportSpoolFolder).
// With prompt the user first confirms through the user interface; false
// when the user cancels or there are no pages. A failure raises error 482
// (printer) or 75 (spool file).
bool PrintPages(const PageCollection& pages, const std::string& jobName, bool prompt);

}  // namespace orlan::report
