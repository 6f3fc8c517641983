// The analysis run's detail rows: gathered per key in memory, then merged
// with the rows the analysis already has and written in one transaction.
#include "AnalysisWorkRows.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::analysisrows {

using orlan::Variant;

const std::array<const char*, kAmountCount> kAmountColumns = {
    "wkfuPlanWorkHours",        "wkfuBaselineWorkHours",   "wkfuBaseline1WorkHours", "wkfuBaseline2WorkHours",
    "wkfuBaseline3WorkHours",   "wkfuBaseline4WorkHours",  "wkfuBaseline5WorkHours", "wkfuBaseline6WorkHours",
    "wkfuBaseline7WorkHours",   "wkfuBaseline8WorkHours",  "wkfuBaseline9WorkHours", "wkfuBaseline10WorkHours",
    "wkfuActualWorkHours",      "wkfuBaselineCost",        "wkfuBaseline1Cost",      "wkfuBaseline2Cost",
    "wkfuBaseline3Cost",        "wkfuBaseline4Cost",       "wkfuBaseline5Cost",      "wkfuBaseline6Cost",
    "wkfuBaseline7Cost",        "wkfuBaseline8Cost",       "wkfuBaseline9Cost",      "wkfuBaseline10Cost"};

namespace {

// The source row's project columns and the row columns they fill, in order.
struct AnalysisProjectColumn {
    const char* source;
    const char* column;
};
constexpr AnalysisProjectColumn kAnalysisProjectColumns[] = {
    {"Project Title", "wkfuProjectTitle"},
    {"Customer Code", "wkfuCustomerCode"},
    {"Customer Name", "wkfuCustomerName"},
    {"ProjectCategoryCode", "wkfuProjectCategoryCode"},
    {"ProjectCategoryName", "wkfuProjectCategoryName"},
    {"Profit Centre", "wkfuProjectProfitCentre"},
    {"Profit Centre Description", "wkfuProjectProfitCentreDescription"},
    {"ProjectStatus", "wkfuProjectStatus"},
    {"ProjectStatusDescription", "wkfuProjectStatusDescription"},
    {"LineOfBusinessCode", "wkfuLineOfBusinessCode"},
    {"LineOfBusinessDescription", "wkfuLineOfBusinessDescription"},
    {"ProjectOpen", "wkfuIsProjectOpen"},
    {"ProjectPeriod", "wkfuIsProjectOngoing"},
    {"AnalysisCode1", "wkfuProjectAnalysisCode1"},
    {"AnalysisCode2", "wkfuProjectAnalysisCode2"},
    {"AnalysisCode3", "wkfuProjectAnalysisCode3"},
    {"AnalysisCode4", "wkfuProjectAnalysisCode4"},
    {"AnalysisCode5", "wkfuProjectAnalysisCode5"},
    {"AnalysisCode6", "wkfuProjectAnalysisCode6"},
    {"AnalysisCode7", "wkfuProjectAnalysisCode7"},
    {"AnalysisCode8", "wkfuProjectAnalysisCode8"},
    {"AnalysisCode9", "wkfuProjectAnalysisCode9"}};
constexpr std::size_t kAnalysisKeyColumnCount = 9;
constexpr std::size_t kAnalysisRowsPerInsert = 100;

// The number n of a "Baseline<n> <kind>" target, 1 to 10; none otherwise.
std::optional<int> NumberedBaselineTarget(const std::string& target, const std::string& kind) {
    const std::string head = "Baseline";
    const std::string tail = " " + kind;
    if (target.size() <= head.size() + tail.size() || target.compare(0, head.size(), head) != 0 ||
        target.compare(target.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    const std::string digits = target.substr(head.size(), target.size() - head.size() - tail.size());
    if (digits.empty() || digits.size() > 2 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int number = std::stoi(digits);
    if (number > 10) return std::nullopt;
    return number;
}

std::string AnalysisInsertHead() {
    std::string columns =
        "wkfuForecastHeaderID, wkfuMode, wkfuSystemUserID, wkfuSystemPID, wkfuProjectCode, wkfuProjectTaskName, "
        "wkfuEmployeeNumber, wkfuDate, wkfuTask_UID, wkfuWeekEndDate, wkfuEmployeeName";
    for (const auto& project : kAnalysisProjectColumns) columns += std::string(", ") + project.column;
    columns += ", wkfuBudgetHours";
    for (const char* amount : kAmountColumns) columns += std::string(", ") + amount;
    return "INSERT INTO wkProjectPlanAnalysisDetail (" + columns + ") VALUES ";
}

// The order the rows are written in, so that new rows take their ids by key
// (texts without regard to case, by code point), the same whatever order
// the rows were gathered in and on every back end.
bool InKeyOrder(const AnalysisRowKey& a, const AnalysisRowKey& b) {
    for (const auto& [left, right] : {std::pair{&a.projectCode, &b.projectCode}, std::pair{&a.taskName, &b.taskName},
                                      std::pair{&a.employeeNumber, &b.employeeNumber}})
        if (const int order = orlan::CompareTextNoCase(*left, *right); order != 0) return order < 0;
    if (a.day.Serial() != b.day.Serial()) return a.day.Serial() < b.day.Serial();
    return a.taskUID < b.taskUID;
}

}  // namespace

std::optional<int> WorkAmountOfTarget(const std::string& target) {
    if (target == "Work") return kPlanWork;
    if (target == "Baseline Work") return kBaselineWork;
    if (auto number = NumberedBaselineTarget(target, "Work")) return kBaselineWork + *number;
    return std::nullopt;
}

std::optional<int> CostAmountOfTarget(const std::string& target) {
    if (target == "Baseline Cost") return kBaselineCost;
    if (auto number = NumberedBaselineTarget(target, "Cost")) return kBaselineCost + *number;
    return std::nullopt;
}

std::string WorkTaskName(const std::string& projectCode, const std::string& projectTitle) {
    return projectCode + "-" + projectTitle + "-Work";
}

std::string ActualTaskName(const std::string& projectCode, const std::string& projectTitle) {
    return projectCode + "-" + projectTitle + "-Actual Work";
}

void ReadProjectColumns(orlan::data::Recordset& source, AnalysisRowDescription& description) {
    description.projectColumns.clear();
    for (const auto& project : kAnalysisProjectColumns) {
        Variant value = source[project.source].Value();
        // Only a fixed-duration project (period 1) is not ongoing.
        if (std::string_view(project.source) == "ProjectPeriod")
            value = Variant(value.IsNull() || orlan::CLng(value) != 1);
        description.projectColumns.push_back(std::move(value));
    }
    const Variant budgetMinutes = source["BudgetWorkMinutes"].Value();
    description.budgetHours = budgetMinutes.IsNull() ? Variant::Null() : Variant(orlan::CDbl(budgetMinutes) / 60.0);
}

AnalysisRowBatch::AnalysisRowBatch(std::int32_t analysisID, std::string mode)
    : analysisID_(analysisID), mode_(std::move(mode)) {}

std::string AnalysisRowBatch::FoldedKey(const AnalysisRowKey& key) {
    // Text compares without regard to case in the table, so it does here.
    return orlan::FoldCase(key.projectCode) + '\x1f' + orlan::FoldCase(key.taskName) + '\x1f' +
           orlan::FoldCase(key.employeeNumber) + '\x1f' + std::to_string(key.day.Serial()) + '\x1f' +
           std::to_string(key.taskUID);
}

bool AnalysisRowBatch::Has(const AnalysisRowKey& key) const { return index_.count(FoldedKey(key)) != 0; }

void AnalysisRowBatch::Add(const AnalysisRowKey& key, const AnalysisRowDescription* description,
                           std::optional<int> amount, double value) {
    auto [entry, created] = index_.try_emplace(FoldedKey(key), rows_.size());
    if (created) {
        if (!description) {
            index_.erase(entry);
            orlan::Raise(5, "An analysis row was added to before it was described.");
        }
        rows_.push_back(PendingRow{key, *description, {}});
    }
    if (amount) rows_[entry->second].amounts[static_cast<std::size_t>(*amount)] += value;
}

void AnalysisRowBatch::Write(OrlanShared::Component& component, orlan::data::Statement& rstatement) {
    std::vector<PendingRow> rows;
    rows.swap(rows_);
    index_.clear();
    if (rows.empty()) return;
    std::sort(rows.begin(), rows.end(), [](const PendingRow& a, const PendingRow& b) { return InKeyOrder(a.key, b.key); });
    orlan::data::Connection& connection = *component.connection;
    const orlan::data::Statement logon{
        "wkfuForecastHeaderID = ? AND wkfuMode = ? AND wkfuSystemUserID = ? AND wkfuSystemPID = ?",
        {analysisID_, mode_, component.vstrSystemUserID, component.vlngPID}};
    std::set<std::string> projects;
    for (const PendingRow& row : rows) projects.insert(row.key.projectCode);
    // One mark a project: the batch's projects are the list's shape.
    orlan::data::Statement projectList;
    for (const std::string& project : projects)
        projectList += (projectList.sql.empty() ? "" : ", ") + orlan::data::Bound(project);

    // Any failure rolls the step's rows back whole.
    const long level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
    std::size_t addedRows = 0;
    try {
        // The rows the analysis has already, the first of each key kept.
        rstatement =
            "SELECT wkfuUniqueID, wkfuProjectCode, wkfuProjectTaskName, wkfuEmployeeNumber, wkfuDate, "
            "wkfuTask_UID FROM wkProjectPlanAnalysisDetail WHERE " +
            logon + " AND wkfuProjectCode IN (" + projectList + ") ORDER BY wkfuUniqueID";
        std::unordered_map<std::string, Variant> existing;
        {
            orlan::data::RecordsetPtr stored;
            OrlanShared::modDataAccessHandler::OpenRecordsetForwardOnly(component, rstatement.sql,
                                                                        rstatement.parameters, stored);
            for (; stored && !stored->IsEOF(); stored->MoveNext()) {
                orlan::data::Recordset& row = *stored;
                AnalysisRowKey key{orlan::CStr(row["wkfuProjectCode"].Value()),
                                   orlan::CStr(row["wkfuProjectTaskName"].Value()),
                                   orlan::CStr(row["wkfuEmployeeNumber"].Value()),
                                   orlan::CDate(row["wkfuDate"].Value()),
                                   static_cast<std::int32_t>(orlan::CLng(row["wkfuTask_UID"].Value()))};
                existing.try_emplace(FoldedKey(key), row["wkfuUniqueID"].Value());
            }
        }
        // The changes go together: those of rows the analysis has, then the new rows.
        std::vector<orlan::data::Statement> writes;
        std::vector<const PendingRow*> added;
        for (const PendingRow& row : rows) {
            auto found = existing.find(FoldedKey(row.key));
            if (found == existing.end()) {
                added.push_back(&row);
                continue;
            }
            std::string sets;
            std::vector<Variant> values;
            for (std::size_t amount = 0; amount < row.amounts.size(); ++amount) {
                if (row.amounts[amount] == 0) continue;
                sets += std::string(sets.empty() ? "" : ", ") + kAmountColumns[amount] + " = COALESCE(" +
                        kAmountColumns[amount] + ", 0) + ?";
                values.emplace_back(row.amounts[amount]);
            }
            if (sets.empty()) continue;
            values.push_back(found->second);
            writes.push_back(
                {"UPDATE wkProjectPlanAnalysisDetail SET " + sets + " WHERE wkfuUniqueID = ?", std::move(values)});
        }
        const std::size_t columns = kAnalysisKeyColumnCount + 2 + std::size(kAnalysisProjectColumns) + 1 + kAmountCount;
        std::string rowMarks = "(?";
        for (std::size_t column = 1; column < columns; ++column) rowMarks += ", ?";
        rowMarks += ")";
        for (std::size_t first = 0; first < added.size(); first += kAnalysisRowsPerInsert) {
            const std::size_t last = std::min(added.size(), first + kAnalysisRowsPerInsert);
            std::vector<Variant> values;
            values.reserve((last - first) * columns);
            orlan::data::Statement insert{AnalysisInsertHead(), {}};
            for (std::size_t index = first; index < last; ++index) {
                const PendingRow& row = *added[index];
                insert.sql += (index == first ? "" : ", ") + rowMarks;
                values.insert(values.end(),
                              {Variant(analysisID_), Variant(mode_), Variant(component.vstrSystemUserID),
                               Variant(static_cast<std::int32_t>(component.vlngPID)), Variant(row.key.projectCode),
                               Variant(row.key.taskName), Variant(row.key.employeeNumber), Variant(row.key.day),
                               Variant(row.key.taskUID), row.description.weekEndDate, row.description.employeeName});
                values.insert(values.end(), row.description.projectColumns.begin(),
                              row.description.projectColumns.end());
                values.push_back(row.description.budgetHours.IsNull() ? Variant(0.0) : row.description.budgetHours);
                for (double amount : row.amounts) values.emplace_back(amount);
            }
            insert.parameters = std::move(values);
            writes.push_back(std::move(insert));
        }
        if (!writes.empty()) rstatement = writes.back();

        connection.ExecuteEach(writes);
        connection.CommitTrans();
        addedRows = added.size();
    } catch (...) {
        if (connection.TransactionLevel() >= level) connection.RollbackTrans();
        throw;
    }
    // A table the run fills is planned as the run leaves it, not as it stood empty.
    connection.RowsAdded("wkProjectPlanAnalysisDetail",
                         "wkfuForecastHeaderID, wkfuMode, wkfuSystemUserID, wkfuSystemPID, wkfuProjectCode, "
                         "wkfuProjectTaskName, wkfuEmployeeNumber, wkfuDate",
                         static_cast<long>(addedRows));
}

}  // namespace ProjectScheduler::analysisrows
