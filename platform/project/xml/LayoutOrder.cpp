#include "xml/LayoutOrder.h"

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace orlan::project::xml {
namespace {

using Order = std::unordered_map<std::string_view, int>;

Order OrderOf(std::initializer_list<std::string_view> names) {
    Order order;
    int position = 0;
    for (std::string_view name : names) order.emplace(name, position++);
    return order;
}

const std::unordered_map<std::string_view, Order>& Orders() {
    static const std::unordered_map<std::string_view, Order> orders = {
        {"Project",
         OrderOf({"SaveVersion", "UID", "Name", "Title", "Subject", "Category", "Company", "Manager", "Author",
                  "CreationDate", "Revision", "LastSaved", "ScheduleFromStart", "StartDate", "FinishDate", "FYStartDate",
                  "CriticalSlackLimit", "CurrencyDigits", "CurrencySymbol", "CurrencyCode", "CurrencySymbolPosition",
                  "CalendarUID", "DefaultStartTime", "DefaultFinishTime", "MinutesPerDay", "MinutesPerWeek",
                  "DaysPerMonth", "DefaultTaskType", "DefaultFixedCostAccrual", "DefaultStandardRate",
                  "DefaultOvertimeRate", "DurationFormat", "WorkFormat", "EditableActualCosts", "HonorConstraints",
                  "EarnedValueMethod", "InsertedProjectsLikeSummary", "MultipleCriticalPaths", "NewTasksEffortDriven",
                  "NewTasksEstimated", "SplitsInProgressTasks", "SpreadActualCost", "SpreadPercentComplete",
                  "TaskUpdatesResource", "FiscalYearStart", "WeekStartDay", "MoveCompletedEndsBack",
                  "MoveRemainingStartsBack", "MoveRemainingStartsForward", "MoveCompletedEndsForward",
                  "BaselineForEarnedValue", "AutoAddNewResourcesAndTasks", "StatusDate", "CurrentDate",
                  "MicrosoftProjectServerURL", "Autolink", "NewTaskStartDate", "DefaultTaskEVMethod",
                  "ProjectExternallyEdited", "ExtendedCreationDate", "ActualsInSync", "RemoveFileProperties",
                  "AdminProject", "OutlineCodes", "WBSMasks", "ExtendedAttributes", "Calendars", "Tasks", "Resources",
                  "Assignments"})},
        {"Task",
         OrderOf({"UID", "ID", "Name", "Type", "IsNull", "CreateDate", "Contact", "WBS", "WBSLevel", "OutlineNumber",
                  "OutlineLevel", "Priority", "Start", "Finish", "Duration", "DurationFormat", "Work", "Stop", "Resume",
                  "ResumeValid", "EffortDriven", "Recurring", "OverAllocated", "Estimated", "Milestone", "Summary",
                  "Critical", "IsSubproject", "IsSubprojectReadOnly", "SubprojectName", "ExternalTask",
                  "ExternalTaskProject", "EarlyStart", "EarlyFinish", "LateStart", "LateFinish", "StartVariance",
                  "FinishVariance", "WorkVariance", "FreeSlack", "TotalSlack", "FixedCost", "FixedCostAccrual",
                  "PercentComplete", "PercentWorkComplete", "Cost", "OvertimeCost", "OvertimeWork", "ActualStart",
                  "ActualFinish", "ActualDuration", "ActualCost", "ActualOvertimeCost", "ActualWork",
                  "ActualOvertimeWork", "RegularWork", "RemainingDuration", "RemainingCost", "RemainingWork",
                  "RemainingOvertimeCost", "RemainingOvertimeWork", "ACWP", "CV", "ConstraintType", "CalendarUID",
                  "ConstraintDate", "Deadline", "LevelAssignments", "LevelingCanSplit", "LevelingDelay",
                  "LevelingDelayFormat", "PreLeveledStart", "PreLeveledFinish", "Hyperlink", "HyperlinkAddress",
                  "HyperlinkSubAddress", "IgnoreResourceCalendar", "Notes", "HideBar", "Rollup", "BCWS", "BCWP",
                  "PhysicalPercentComplete", "EarnedValueMethod", "PredecessorLink", "ActualWorkProtected",
                  "ActualOvertimeWorkProtected", "Baseline", "IsPublished", "StatusManager", "CommitmentStart",
                  "CommitmentFinish", "CommitmentType", "Active", "Manual", "ExtendedAttribute", "OutlineCode",
                  "TimephasedData"})},
        {"Resource",
         OrderOf({"UID", "ID", "Name", "Type", "IsNull", "Initials", "Phonetics", "NTAccount", "MaterialLabel", "Code",
                  "Group", "WorkGroup", "EmailAddress", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress",
                  "MaxUnits", "PeakUnits", "OverAllocated", "AvailableFrom", "AvailableTo", "Start", "Finish", "CanLevel",
                  "AccrueAt", "Work", "RegularWork", "OvertimeWork", "ActualWork", "RemainingWork",
                  "ActualOvertimeWork", "RemainingOvertimeWork", "PercentWorkComplete", "StandardRate",
                  "StandardRateFormat", "Cost", "OvertimeRate", "OvertimeRateFormat", "OvertimeCost", "CostPerUse",
                  "ActualCost", "ActualOvertimeCost", "RemainingCost", "RemainingOvertimeCost", "WorkVariance",
                  "CostVariance", "SV", "CV", "ACWP", "CalendarUID", "Notes", "BCWS", "BCWP", "IsGeneric", "IsInactive",
                  "IsEnterprise", "BookingType", "ActualWorkProtected", "ActualOvertimeWorkProtected",
                  "ActiveDirectoryGUID", "CreationDate", "ExtendedAttribute", "Baseline", "OutlineCode",
                  "IsCostResource", "AssnOwner", "AssnOwnerGuid", "IsBudget", "AvailabilityPeriods", "Rates",
                  "TimephasedData"})},
        {"Assignment",
         OrderOf({"UID", "TaskUID", "ResourceUID", "PercentWorkComplete", "ActualCost", "ActualFinish",
                  "ActualOvertimeCost", "ActualOvertimeWork", "ActualStart", "ActualWork", "ACWP", "Confirmed", "Cost",
                  "CostRateTable", "CostVariance", "CV", "Delay", "Finish", "FinishVariance", "Hyperlink",
                  "HyperlinkAddress", "HyperlinkSubAddress", "WorkVariance", "HasFixedRateUnits", "FixedMaterial",
                  "LevelingDelay", "LevelingDelayFormat", "LinkedFields", "Milestone", "Notes", "OverAllocated",
                  "OvertimeCost", "OvertimeWork", "RegularWork", "RemainingCost", "RemainingOvertimeCost",
                  "RemainingOvertimeWork", "RemainingWork", "ResponsePending", "Start", "Stop", "Resume",
                  "StartVariance", "Summary", "SV", "Units", "UpdateNeeded", "VAC", "Work", "WorkContour", "BCWS",
                  "BCWP", "BookingType", "ActualWorkProtected", "ActualOvertimeWorkProtected", "CreationDate",
                  "AssnOwner", "AssnOwnerGuid", "BudgetCost", "BudgetWork", "ExtendedAttribute", "Baseline",
                  "TimephasedData"})},
        {"Calendar", OrderOf({"UID", "Name", "IsBaseCalendar", "BaseCalendarUID", "WeekDays", "Exceptions", "WorkWeeks"})},
        {"WeekDay", OrderOf({"DayType", "DayWorking", "TimePeriod", "WorkingTimes"})},
        {"Exception",
         OrderOf({"EnteredByOccurrences", "TimePeriod", "Occurrences", "Name", "Type", "Period", "DaysOfWeek", "MonthItem",
                  "MonthPosition", "Month", "MonthDay", "DayWorking", "WorkingTimes"})},
        {"PredecessorLink",
         OrderOf({"PredecessorUID", "Type", "CrossProject", "CrossProjectName", "LinkLag", "LagFormat"})},
        {"Baseline",
         OrderOf({"TimephasedData", "Number", "Interim", "Start", "Finish", "Duration", "DurationFormat",
                  "EstimatedDuration", "Work", "Cost", "BCWS", "BCWP"})},
        {"ExtendedAttribute",
         OrderOf({"FieldID", "FieldName", "CFType", "Guid", "ElemType", "MaxMultiValues", "UserDef", "Alias",
                  "SecondaryPID", "AutoRollDown", "DefaultGuid", "Ltuid", "PhoneticAlias", "RollupType",
                  "CalculationType", "Formula", "RestrictValues", "ValuelistSortOrder", "AppendNewValues", "Default",
                  "ValueList", "Value", "ValueGUID", "DurationFormat"})},
        {"Rate",
         OrderOf({"RatesFrom", "RatesTo", "RateTable", "StandardRate", "StandardRateFormat", "OvertimeRate",
                  "OvertimeRateFormat", "CostPerUse"})},
    };
    return orders;
}

}  // namespace

int LayoutPosition(std::string_view parent, std::string_view child) {
    const auto& orders = Orders();
    const auto order = orders.find(parent);
    if (order == orders.end()) return -1;
    const auto position = order->second.find(child);
    return position == order->second.end() ? -1 : position->second;
}

}  // namespace orlan::project::xml
