#pragma once

#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::sample {

// The saved approval filter of the sample firm's administrator: every day row
// waiting in a user-defined charge stage, whoever approves it.
inline constexpr const char* kSampleApproverUserID = "admin";
inline constexpr long kSampleApprovalFilterID = 1;

// A line of an ordinary week of a sample employee, Monday to Friday.
struct SampleWeekLine {
    std::string projectCode;
    std::string serviceID;
    std::string quoteNumber;  // empty: none
    double hoursADay = 0;
};
// Consulting charged to the first time-and-materials quote priced by its
// lines, on the quote's project; design on another project, without a quote.
std::vector<SampleWeekLine> SampleWeekLines(data::Connection& connection);

}  // namespace orlan::sample
