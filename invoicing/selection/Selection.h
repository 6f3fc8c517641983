#pragma once

// What the two selections of an invoice run share: their progress, the
// conditions a saved filter sets, the saved selection the front-end hands
// back, the three-state select flag of a summary row, the clearing of the
// logon's work-table rows, the one transaction of an assignment and the
// run's stamp after it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace BillingEngine {
class clsInvoiceRunControls;
}

namespace BillingEngine::selection {

inline constexpr const char* kInvoiceRunMaintenance = "frmInvoiceRunMaintenance";
inline constexpr const char* kProFormaInvoiceMaintenance = "frmProFormaInvoiceMaintenance";
// A saved filter's code column holding this restricts nothing.
inline constexpr const char* kAnyCode = "!!!!!!!!";
// The steps of a selection's build on the progress bar, with and without a
// new filter to apply first.
inline constexpr std::int32_t kStepsWithNewFilter = 7;
inline constexpr std::int32_t kStepsWithoutNewFilter = 6;

// The progress bar a selection was handed, the first one it was handed; without
// one the build goes on unseen.
class SelectionProgress {
public:
    void Keep(std::shared_ptr<CommonKit::clsProgressBar> bar) {
        if (!bar_) bar_ = std::move(bar);
    }
    void Release() { bar_.reset(); }
    void Start(std::int32_t steps);
    void Step();
    // The text as label and key field, then the host may repaint.
    void Show(const std::string& text);
    // A step of a build: its text shown, then the step run; one that went
    // through counts on the bar. False when it failed, which ends the build.
    bool Run(const std::string& text, const std::function<bool()>& step);

private:
    std::shared_ptr<CommonKit::clsProgressBar> bar_;
};

// The conditions of a statement with their values, each joined to the ones before by " AND ".
class Criteria {
public:
    void Add(const orlan::data::Statement& condition) {
        if (condition.sql.empty()) return;
        if (!conditions_.sql.empty()) conditions_ += " AND ";
        conditions_ += condition;
    }
    const orlan::data::Statement& Conditions() const { return conditions_; }

private:
    orlan::data::Statement conditions_;
};

// The filter column's value when it restricts: neither Null nor its "no
// restriction" marker, compared exactly.
std::optional<std::string> Restriction(orlan::data::Recordset& filter, const char* column, const char* marker);
// A number that restricts: neither Null nor 0.
std::optional<std::int32_t> NumberRestriction(orlan::data::Recordset& filter, const char* column);
// Whether a flag of the filter is set (Null is not).
bool FlagSet(orlan::data::Recordset& filter, const char* column);
// The conditions an analysis-range routine answered; one that could not read
// the codes answers Empty (and reported why): the selection cannot go on, as
// it would take every line instead of those the codes name. The range's
// codes come written into its text by the shared analysis routine.
orlan::data::Statement AnalysisConditions(const orlan::Variant& range);

// The saved selection: the entries before the first whose first field is
// "Empty", or before the first the reader cannot read (the search ends there).
template <typename Key>
std::set<Key> ReadSavedSelection(const std::vector<std::string>& list,
                                 const std::function<std::optional<Key>(const std::string&)>& read);
// A field of a saved entry, "|"-separated and counted from 1.
std::string SavedField(const std::string& entry, int number);
bool IsEndOfSavedSelection(const std::string& entry);

// A summary row's flag from its detail rows: True when every counted row is
// selected, Null when some are, False when none are.
orlan::Variant SelectFlag(long selected, long unselected);
// The statement counting the selected and unselected rows of a detail table
// (rows whose flag is Null count as neither); a summary row's criteria follow.
std::string CountSelectedStatement(const std::string& detailTable, const std::string& flagColumn);
// A summary row's flag from the counts such a statement gives.
orlan::Variant SelectFlagOfCounts(const orlan::data::Statement& statement);
// One statement that sets the select flag of every summary row of the logon
// from its detail rows as SelectFlag does; `detailOfRow` ties a detail row
// to its summary row (" AND detail.x = summary.x ..."). Detail rows whose
// flag is Null count as neither.
orlan::data::Statement SelectFlagsAtOnce(const std::string& summaryTable, const std::string& summaryFlag,
                                         const std::string& detailTable, const std::string& detailFlag,
                                         const std::string& detailOfRow);

// Deletes the logon's rows of a work table through the statement executor;
// raises when the executor could not (it reported why).
void ClearLogonRows(const std::string& table, const std::string& columnPrefix, orlan::data::Statement& statement);
// Reports the error in flight under the selection class's code and the step, with the statement built last.
void ReportSelectionFailure(const char* classCode, const char* step, const char* text,
                            const orlan::data::Statement& statement, bool logDuplicates);

// Raises when the caller's company has no run of the number: what were
// assigned to it would be held by no run.
void RequireRun(std::int32_t run, orlan::data::Statement& statement);

// The saved filter a run is filled from: the logon's own, of the process type
// its lines are selected for.
orlan::data::Statement SavedFilterStatement(const std::string& processType, std::int32_t filterID);

// The stamp of who filled the run last, written in the fill's one step after
// its assignment. It reports its own failure, which fails the fill: the step,
// left without its commit, takes the assignment back out with it.
bool StampRunFilled(clsInvoiceRunControls& runs, std::int32_t run);

// Runs the work in one transaction on the component's connection: kept when
// it answers True and no database error was reported meanwhile, undone
// otherwise (and when it raises, raising again).
bool InOneTransaction(const std::function<bool()>& work);

template <typename Key>
std::set<Key> ReadSavedSelection(const std::vector<std::string>& list,
                                 const std::function<std::optional<Key>(const std::string&)>& read) {
    std::set<Key> keys;
    for (const std::string& entry : list) {
        if (IsEndOfSavedSelection(entry)) break;
        std::optional<Key> key = read(entry);
        if (!key) break;
        keys.insert(std::move(*key));
    }
    return keys;
}

}  // namespace BillingEngine::selection
