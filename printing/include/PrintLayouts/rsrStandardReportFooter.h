#pragma once

#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {

// The standard footer: when the report was produced in the user's time,
// whose confidential document it is, and the time zone of its times.
class rsrStandardReportFooter : public orlan::report::ActiveReport {
public:
    rsrStandardReportFooter();

protected:
    void ReportStart() override;
    void Error(long number, const std::string& description, bool& cancelDisplay) override;

private:
    void DetailFormat();
};

}  // namespace PrintLayouts
