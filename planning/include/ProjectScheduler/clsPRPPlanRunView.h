#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

// The earlier plan runs a saved "PRJFS018" filter chooses: by the runs' own
// type, kind, status, stage, creator, last processor and start date, and by
// what they touched (projects, employees, work calendars, the timesheet lines
// an actual-work run wrote and their employees), listed as "(12,15,20)".
class clsPRPPlanRunView {
public:
    clsPRPPlanRunView() = default;
    // Lets go of the progress bar and releases the component's statement executor.
    ~clsPRPPlanRunView();
    clsPRPPlanRunView(const clsPRPPlanRunView&) = delete;
    clsPRPPlanRunView& operator=(const clsPRPPlanRunView&) = delete;

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializePlanViewSelected(const OrlanShared::CallerContext& context);
    std::string pProjectPlanUpdateRunFilterObjectID() const;
    std::string pProjectPlanUpdateRunFilterOptionID() const;
    // Keeps the first progress bar handed in.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

    // The runs the saved filter lngFilterID chooses, each once, in number
    // order, as "(" numbers separated by "," ")", or the empty text when none
    // is chosen. False, reported and with "No Project Plan Runs found for this
    // filter selection" shown, when the filter is not saved or could not be run.
    bool pBuildPlanRunsSelectedForView(std::int32_t lngFilterID, std::string& rstrPlanRunIDS);

private:
    std::string BuildPlanRunSelectFrom(orlan::data::Recordset& filter) const;
    orlan::data::Statement BuildPlanRunWhere(orlan::data::Recordset& filter,
                                             const orlan::data::Statement& filterStatement);
    void DisplayProgress(const std::string& text);

    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
