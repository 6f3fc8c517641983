#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

// The "UPDATE" rows of an analysis run in wkProjectPlanAnalysisDetail, as
// both of its stores (forecast and actual hours; planned and baseline work
// and cost) gather and write them: one row per analysis, logon, project,
// project task, employee, day and plan task, each amount in its own column.
namespace ProjectScheduler::analysisrows {

// The amount columns, in the order of kAmountColumns.
enum AnalysisAmount : int {
    kPlanWork = 0,
    kBaselineWork = 1,  // then baselines 1 to 10: kBaselineWork + n
    kActualWork = 12,
    kBaselineCost = 13,  // then baselines 1 to 10: kBaselineCost + n
    kAmountCount = 24
};
extern const std::array<const char*, kAmountCount> kAmountColumns;

// The column a work target names ("Work", "Baseline Work", "Baseline1 Work"
// to "Baseline10 Work"), compared exactly; none for any other text.
std::optional<int> WorkAmountOfTarget(const std::string& target);
// The column a cost target names ("Baseline Cost", "Baseline1 Cost" to
// "Baseline10 Cost"); none for any other text.
std::optional<int> CostAmountOfTarget(const std::string& target);

// The task names of an analysis plan: code-title-Work and code-title-Actual Work.
std::string WorkTaskName(const std::string& projectCode, const std::string& projectTitle);
std::string ActualTaskName(const std::string& projectCode, const std::string& projectTitle);

// What identifies a row within one analysis and logon.
struct AnalysisRowKey {
    std::string projectCode;
    std::string taskName;
    std::string employeeNumber;
    orlan::Date day;
    std::int32_t taskUID = 0;
};

// A row's values besides its key and amounts, read from a source row (a view
// row of the forecast and actual loaders, or a plan row).
struct AnalysisRowDescription {
    orlan::Variant weekEndDate;
    orlan::Variant employeeName;
    std::vector<orlan::Variant> projectColumns;  // in the order of the project columns
    orlan::Variant budgetHours;                  // Null: left as the table's default
};

// The project's columns of a source row, ongoing flag and budget included;
// raises when the row lacks one of them.
void ReadProjectColumns(orlan::data::Recordset& source, AnalysisRowDescription& description);

// The rows one step gathers before it writes them in one transaction.
class AnalysisRowBatch {
public:
    AnalysisRowBatch(std::int32_t analysisID, std::string mode);

    // The gathered row of the key, if there is one.
    bool Has(const AnalysisRowKey& key) const;
    // Adds the amount to the gathered row of the key, which must exist or be
    // described: a new row takes the description.
    void Add(const AnalysisRowKey& key, const AnalysisRowDescription* description, std::optional<int> amount,
             double value);
    bool Empty() const { return rows_.empty(); }
    std::size_t Size() const { return rows_.size(); }

    // Writes the gathered rows in one transaction: each amount is added to
    // the logon's row of the same key when the analysis has one (the first,
    // by id), else a row is added. The rows go in key order (texts without
    // regard to case), so new rows take their ids in that order whatever
    // order they were gathered in. Raises on failure, having written nothing;
    // the batch is empty afterwards either way. rstatement holds the
    // statement in flight.
    void Write(OrlanShared::Component& component, orlan::data::Statement& rstatement);

private:
    struct PendingRow {
        AnalysisRowKey key;
        AnalysisRowDescription description;
        std::array<double, kAmountCount> amounts{};
    };
    static std::string FoldedKey(const AnalysisRowKey& key);

    std::int32_t analysisID_;
    std::string mode_;
    std::vector<PendingRow> rows_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace ProjectScheduler::analysisrows
