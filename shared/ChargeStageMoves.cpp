#include "OrlanShared/ChargeStageMoves.h"

#include "OrlanShared/modStringHandler.h"
#include "OrlanShared/modTimesheetApproval.h"
#include "orlan/value/Value.h"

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

std::optional<long> ChargeStageMoves::SystemStageOfLine(orlan::data::Recordset& line) {
    using modStringHandler::NzLong;
    using modStringHandler::NzString;
    const orlan::Variant& posted = line["HoursPostedToSales"].Value();
    const long found = modTimesheetApproval::GetSystemControlledTimesheetStage(
        component_, NzString(line["Project Code"].Value()), kChargeProcessType,
        NzLong(line["TimeApprovalChargeProcessID"].Value()), NzLong(line["TimeApprovalChargeStageID"].Value()),
        !posted.IsNull() && orlan::CBool(posted), line["InvoiceNumber"].Value(), line["DebtorAccrualReference"].Value(),
        line["DebtorReverseAccrualReference"].Value(), NzString(line["ServiceChargeBasis"].Value()),
        NzLong(line["InvoiceRunID"].Value()), NzString(line["InvoiceRunType"].Value()));
    if (found == 0) return std::nullopt;
    return found;
}

}  // namespace OrlanShared
