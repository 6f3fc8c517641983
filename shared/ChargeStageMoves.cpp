#include "OrlanShared/ChargeStageMoves.h"

#include "OrlanShared/modTimesheetApproval.h"

namespace OrlanShared {

ChargeStageMoves::ChargeStageMoves(Component& component) : component_(component), kept_(*component.connection) {}

std::optional<long> ChargeStageMoves::StageOfLine(StageDirection direction, const std::string& project, long process,
                                                  long stage) {
    const long found = modTimesheetApproval::GetAdjacentTimesheetStage(
        component_, direction == StageDirection::Next ? "NEXT" : "PREVIOUS", project, kChargeProcessType, process,
        stage);
    if (found == 0) return std::nullopt;
    return found;
}

}  // namespace OrlanShared
