#pragma once

namespace orlan::sample {

// The saved invoice-run filters of the sample firm's administrator: every
// timesheet line awaiting invoice generation ("INV"), and every item of the
// firm's agreed-charge quotes and orders ("ORD").
inline constexpr const char* kSampleInvoicingUserID = "admin";
inline constexpr long kSampleTimesheetRunFilterID = 1;
inline constexpr long kSampleOrderRunFilterID = 1;

}  // namespace orlan::sample
