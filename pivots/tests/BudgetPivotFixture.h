#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "PivotFixture.h"

namespace CrossTabBuilder::testing {

// What a progress bar's holder hears: captions, widths and steps.
class BudgetProgressRecorder : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& width) override { events.push_back("width " + std::to_string(width)); }
    void UpdateProgressBar(std::int32_t& count) override { events.push_back("step " + std::to_string(count)); }
    void DisplayProgressKeyField(std::string& label, std::string&) override { events.push_back(label); }
    std::vector<std::string> events;
};

// A default calendar of monthly periods from FY2024/11 (May 2024) to
// FY2025/02 (August 2024) beside another calendar type's FY2030, two profit
// centres, an employment basis, a line of business and a project category.
class BudgetPivotTest : public PivotTest {
protected:
    void SetUp() override;

    // The logon's criteria row of the pivot for a range of "YYYY/PP" bounds.
    void SaveRange(const std::string& pivotId, const std::string& from, const std::string& to);
    // A progress bar whose events the recorder hears.
    std::shared_ptr<CommonKit::clsProgressBar> BarFor(const std::shared_ptr<BudgetProgressRecorder>& recorder) const;
    // Every error-log row as "point: description", for a failure message.
    std::string LoggedErrors() const;
};

}  // namespace CrossTabBuilder::testing
