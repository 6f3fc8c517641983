#pragma once

#include <cstdint>
#include <string>

#include "orlan/value/Date.h"

namespace ProjectScheduler {

// A plan run's status as methods take it; the table stores the two-character
// codes "10", "20", "30", "90" and "99".
enum class RunStatus : std::int32_t {
    Created = 1,
    UpdatingProjects = 2,
    Review = 3,
    Cancelled = 9,
    Completed = 10,
};

// A plan run's type as methods take it; the table stores the type's title.
enum class RunType : std::int32_t {
    AddProjectPlan = 1,
    DeleteProjectPlan = 2,
    AddCalendar = 3,
    ChangeCalendarDetail = 4,
    DeleteCalendar = 5,
    AddResource = 6,
    ChangeResourceDetail = 7,
    DeleteResource = 8,
    UpdateActualWork = 9,
    UpdateRemainingWork = 10,
    ProjectPlanning = 11,
    ProjectAnalysis = 12,
};

// One plan run's values (a row of ProjectPlanRunControl), with no behaviour
// of its own. A missing date is the zero date.
struct clsPlanRunControl {
    std::int32_t RunID = 0;
    std::string RunStatus;  // the stored code, "10" to "99"
    std::string RunTitle;
    std::string RunType;  // the type's title as stored; the type's number after pAddNew
    std::string CreatedBySystemUserID;
    orlan::Date CreatedDateTime;
    std::string LastUpdatedBySystemUserID;
    orlan::Date LastUpdatedDateTime;
    orlan::Date DateTimeStarted;
    orlan::Date DateTimeCompleted;
    double NoOfProjectRecords = 0;
    double NoOfTimesheetRecords = 0;
    double NoOfEmployeeRecords = 0;
    double NoOfCalendarRecords = 0;
    std::int32_t PercentComplete = 0;
    double UpdateDuration = 0;  // seconds
    std::string UpdateDurationText;
    bool StandardRun = false;
};

}  // namespace ProjectScheduler
