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

std::string Matching(const char* column, const std::optional<long>& value) {
    return std::string(column) + (value ? " = " + support::Number(*value) : " IS NULL");
}

}  // namespace

bool LineStageMoves::Move::operator<(const Move& other) const {
    return std::tie(stage, previousStage, newStage) < std::tie(other.stage, other.previousStage, other.newStage);
}

void LineStageMoves::Add(const orlan::Variant& lineID, const orlan::Variant& stage,
                         const orlan::Variant& previousStage, long newStage) {
    lines_[{NumberOrNull(stage), NumberOrNull(previousStage), newStage}].push_back(orlan::CLng(lineID));
}

void LineStageMoves::Write(orlan::data::Connection& connection, std::string& lastStatement) const {
    std::vector<orlan::data::Statement> updates;
    std::vector<long> expected;
    for (const auto& [move, ids] : lines_) {
        const std::string head = "UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = " +
                                 support::Number(move.newStage) +
                                 ", PreviousTimeApprovalChargeStageID = NULL WHERE " +
                                 Matching("TimeApprovalChargeStageID", move.stage) + " AND " +
                                 Matching("PreviousTimeApprovalChargeStageID", move.previousStage) +
                                 " AND TimesheetUniqueID IN (";
        for (std::size_t first = 0; first < ids.size(); first += kLinesAStatement) {
            const std::size_t last = std::min(ids.size(), first + kLinesAStatement);
            std::string sql = head;
            for (std::size_t i = first; i < last; ++i) sql += (i == first ? "" : ", ") + support::Number(ids[i]);
            lastStatement = sql + ")";
            updates.push_back({lastStatement, {}});
            expected.push_back(static_cast<long>(last - first));
        }
    }
    const std::vector<long> moved = connection.ExecuteEach(updates);
    for (std::size_t i = 0; i < moved.size(); ++i)
        if (moved[i] != expected[i]) orlan::Raise(messages::kErrLinesChangedMeanwhile, messages::kLinesChangedMeanwhile);
}

}  // namespace BillingEngine
