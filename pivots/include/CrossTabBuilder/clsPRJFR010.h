#pragma once

#include <memory>

#include "CrossTabBuilder/MgtPeriodPivot.h"

namespace CrossTabBuilder {

// Billable and total hours of each charge day side by side, with the
// supervisor's name and the service's description, for a ratio of the two.
class clsPRJFR010 : public MgtPeriodPivot {
public:
    clsPRJFR010();
    void pInitializePRJFR010(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR010() { return Generate(); }
    bool pCheckPRJFR010RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR010Workfile() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    const char* ProcessTypeColumn() const override { return "tiasProcessType"; }
    const char* WeekEndColumn() const override { return "\"Week End\""; }
    bool FiltersProjectCompany() const override { return false; }
    std::string Joins() const override;
};

}  // namespace CrossTabBuilder
