#include "LineStageMoves.h"

#include <algorithm>
#include <tuple>

#include "BillingEngine/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace BillingEngine {
namespace {

// Keys a statement names: enough to keep its text short, few enough shapes to prepare.
constexpr std::size_t kLinesAStatement = 500;

std::optional<long> NumberOrNull(const orlan::Variant& value) {
    if (value.IsNull()) return std::nullopt;
    return orlan::CLng(value);
}

// A line's stage as it was read, tested on the line its key found: written
// so that no index of the stage serves it, as a planner whose statistics
// predate the step would otherwise walk every line at that stage for each
// few hundred keys.
support::Statement Matching(const char* column, const std::optional<long>& value) {
    const support::Statement test = value ? " = " + support::Bound(*value) : support::Statement{" IS NULL", {}};
    return "CASE WHEN " + std::string(column) + test + " THEN 1 ELSE 0 END = 1";
}

}  // namespace

bool LineStageMoves::Move::operator<(const Move& other) const {
    return std::tie(stage, previousStage, newStage) < std::tie(other.stage, other.previousStage, other.newStage);
}

void LineStageMoves::Add(const orlan::Variant& lineID, const orlan::Variant& stage,
                         const orlan::Variant& previousStage, long newStage) {
    lines_[{NumberOrNull(stage), NumberOrNull(previousStage), newStage}].push_back(orlan::CLng(lineID));
}

void LineStageMoves::Write(orlan::data::Connection& connection, support::Statement& lastStatement) const {
    std::vector<support::Statement> updates;
    std::vector<long> expected;
    for (const auto& [move, ids] : lines_) {
        const support::Statement head =
            "UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = " + support::Bound(move.newStage) +
            ", PreviousTimeApprovalChargeStageID = NULL WHERE " + Matching("TimeApprovalChargeStageID", move.stage) +
            " AND " + Matching("PreviousTimeApprovalChargeStageID", move.previousStage) + " AND TimesheetUniqueID IN (";
        for (std::size_t first = 0; first < ids.size(); first += kLinesAStatement) {
            const std::size_t last = std::min(ids.size(), first + kLinesAStatement);
            support::Statement statement = head;
            for (std::size_t i = first; i < last; ++i) statement += (i == first ? "" : ", ") + support::Bound(ids[i]);
            lastStatement = statement + ")";
            updates.push_back(lastStatement);
            expected.push_back(static_cast<long>(last - first));
        }
    }
    const std::vector<long> moved = connection.ExecuteEach(updates);
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (moved[i] != expected[i]) orlan::Raise(messages::kErrLinesChangedMeanwhile, messages::kLinesChangedMeanwhile);
}

}  // namespace BillingEngine
