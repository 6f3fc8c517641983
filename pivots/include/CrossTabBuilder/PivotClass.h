#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "CommonKit/clsProgressBar.h"
#include "CrossTabBuilder/PivotDefinition.h"
#include "CrossTabBuilder/PivotWorkbook.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace CrossTabBuilder {

// The common shape of the pivot classes over their work table
// (wkGenericPivotMapping unless the pivot's definition names another). A
// generate reads the logon's criteria row of the class's calling object id,
// builds the pivot's insert from it, clears the logon's rows of the pivot and
// runs the insert, both through the statement executor (a pivot that reads
// its criteria only after the clearing builds its insert then). It answers
// True only when every statement it sent succeeded: criteria that give no
// statement stop it before the clearing (the earlier rows stay) or, read
// after it, leave the pivot without rows; a clearing that fails stops it
// before the insert. Rows of other pivots and other logons are never touched.
class PivotClass {
public:
    // The command time-out a class asks for when it opens the component's
    // connection: the component's default, or the long one of the classes
    // that read their source rows one by one.
    enum class OpenTimeout { Default, Long };
    explicit PivotClass(const PivotDefinition& pivot, OpenTimeout openTimeout = OpenTimeout::Default);
    // Drops the progress bar and releases the component's statement executor.
    virtual ~PivotClass();
    PivotClass(const PivotClass&) = delete;
    PivotClass& operator=(const PivotClass&) = delete;

    // Takes the caller's connection (or opens the component's) and stores
    // the context; the calling object id is the class's own.
    virtual void Initialize(const OrlanShared::CallerContext& context);
    // A pivot that does not fill its rows with one insert generates its own way.
    virtual bool Generate();
    // What a generate came to. Several pivots answer False when the rows
    // they start from are none (the front-end reads it as nothing
    // generated): a caller that must tell that from a failure asks here.
    enum class Outcome { Generated, NothingToShow, Failed };
    Outcome GenerateRows();
    // True when the logon has rows of the pivot.
    virtual bool CheckRecordsGenerated();
    // Deletes the logon's rows of the pivot; answers False in every case.
    virtual bool DeleteWorkfile();
    // The most rows a generate may leave, for a caller that writes them to a
    // sheet; none by default. A generate that would leave more is refused
    // (reported as its failure) once it knows, before it writes those rows:
    // a pivot of one insert counts the rows first.
    void SetMostRows(long rows) { mostRows_ = rows; }
    // Keeps the first bar it is given; a later one is ignored.
    void SetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    // Where the logon's rows of the pivot lie.
    virtual PivotRowsSource RowsSource() const;
    // Writes the logon's rows of the pivot to a new workbook.
    PivotExport ExportWorkbook(const std::filesystem::path& file) { return ExportPivotRowsWorkbook(pivot_, RowsSource(), file); }

    const PivotDefinition& Definition() const { return pivot_; }
    // The text of the statement built last; its values are apart, marked "?".
    const std::string& LastStatement() const { return mstrSQL.sql; }

protected:
    // The insert of the pivot's rows from the open criteria row (not at its
    // end); raises what makes the criteria unusable. Raises for a pivot that
    // generates its own way.
    virtual orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria);
    // True for a pivot that clears its rows before it reads its criteria, so
    // that a generate failing on them leaves no earlier rows behind.
    virtual bool ReadsCriteriaAfterClearing() const { return false; }
    // "INSERT INTO wkGenericPivotMapping (...) SELECT user, PID, pivot id,
    // view columns FROM view": the statement up to its joins and condition.
    orlan::data::Statement InsertHead() const;
    // The order of the rows of the insert InsertHead begins, by the view's columns.
    std::string InsertHeadRowOrder() const;
    // InsertHead's insert of the view's rows that the joins and conditions
    // select, in its order; their count is kept (KeepRowCount), with the
    // bound given.
    orlan::data::Statement InsertFromView(const orlan::data::Statement& joinsAndConditions,
                                          orlan::data::Statement rowBound = {});
    // The count of the rows the insert built last will write, "SELECT
    // COUNT(*) ...", for a refusal before it runs (RequireRoomForInsert);
    // with a cheaper count of at least as many, which spares the exact one
    // whenever it is within the most rows.
    void KeepRowCount(orlan::data::Statement count, orlan::data::Statement bound = {}) {
        rowCount_ = std::move(count);
        rowBound_ = std::move(bound);
    }
    // With SetMostRows, refuses (raises) the insert whose kept count is more.
    void RequireRoomForInsert();
    // With SetMostRows, refuses (raises) a generate about to leave this many
    // rows, or more when `counted` is false.
    void RequireRoomFor(long rows, bool counted = true) const;
    std::optional<long> MostRows() const { return mostRows_; }
    const std::string& CallingObjectID() const { return mstrCallingObjectID; }

    // The delete of the logon's rows; True when it succeeded.
    bool ClearRows();
    // The logon's rows (of the pivot, where the table has a pivot id).
    orlan::data::Statement LogonCondition() const;
    void DisplayProgress(const std::string& caption);
    // A generate's answer when the rows it starts from are none, its earlier
    // rows cleared: False, marked as nothing to show rather than a failure.
    bool NothingToShow();
    // Reports the error in flight under the pivot's component code and the
    // step, with the message textStart + pivot id + textEnd, or text; the
    // statement last built is the detail.
    void ReportFailure(const char* step, const std::string& textStart, const std::string& textEnd);
    void ReportFailureText(const char* step, const std::string& text);
    // The held bar, or none.
    CommonKit::clsProgressBar* ProgressBar() const { return mobjProgressBar.get(); }
    orlan::data::Statement& Statement() { return mstrSQL; }
    const orlan::data::Statement& SetLastStatement(orlan::data::Statement statement) {
        mstrSQL = std::move(statement);
        return mstrSQL;
    }

    // The first progress bar handed in, or none.
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    // The statement built last, with its values: the detail of an error report.
    orlan::data::Statement mstrSQL;

private:
    const PivotDefinition& pivot_;
    OpenTimeout openTimeout_;
    std::string mstrCallingObjectID;
    bool nothingToShow_ = false;
    std::optional<long> mostRows_;
    orlan::data::Statement rowCount_, rowBound_;
};

// A new object of the pivot class of the id; nullptr for an id the
// component has no class of.
std::unique_ptr<PivotClass> CreatePivotClass(std::string_view pivotId);

}  // namespace CrossTabBuilder
