#include "OrlanShared/LineStages.h"

#include <set>

#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::support {
namespace {

// The members of an IN list of keys: their count is the statement's shape.
std::string ListOf(Component& component, const std::set<long>& numbers) {
    std::string list;
    for (const long number : numbers) list += (list.empty() ? "" : ", ") + NumberLiteral(component, number);
    return list;
}

}  // namespace

std::string LineStageAmong(Component& component, const std::string& line, const std::string& processType,
                           long fromSequence, long toSequence) {
    ScopedRecordset stages(component);
    stages.OpenReadOnly("SELECT tiasProcessID, tiasProcessStageID FROM TimesheetAppProStages WHERE tiasProcessType = ? "
                        "AND tiasProcessStageSequence >= ? AND tiasProcessStageSequence < ?",
                        {processType, fromSequence, toSequence});
    std::set<long> processes, stageIDs;
    for (; !stages->IsEOF(); stages->MoveNext()) {
        processes.insert(orlan::CLng(stages->Fields(0L).Value()));
        stageIDs.insert(orlan::CLng(stages->Fields(1L).Value()));
    }
    if (stageIDs.empty()) return "(1 = 0)";
    return "(" + line + "TimeApprovalChargeProcessID IN (" + ListOf(component, processes) + ") AND " + line +
           "TimeApprovalChargeStageID IN (" + ListOf(component, stageIDs) + "))";
}

}  // namespace OrlanShared::support
