#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "CommonKit/clsProgressBar.h"
#include "CrossTabBuilder/PivotDefinition.h"
#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"

namespace CrossTabBuilder {

// The common shape of the pivot classes over wkGenericPivotMapping. A
// generate reads the logon's criteria row of the class's calling object id,
// builds the pivot's insert from it, clears the logon's rows of the pivot and
// runs the insert, both through the statement executor. It answers True only
// when every statement it sent succeeded: criteria that give no statement
// stop it before the clearing (the earlier rows stay), and a clearing that
// fails stops it before the insert. Rows of other pivots and other logons are
// never touched.
class PivotClass {
public:
    explicit PivotClass(const PivotDefinition& pivot);
    // Drops the progress bar and releases the component's statement executor.
    virtual ~PivotClass();
    PivotClass(const PivotClass&) = delete;
    PivotClass& operator=(const PivotClass&) = delete;

    // Takes the caller's connection (or opens the component's) and stores
    // the context; the calling object id is the class's own.
    virtual void Initialize(const OrlanShared::CallerContext& context);
    virtual bool Generate();
    // True when the logon has rows of the pivot.
    bool CheckRecordsGenerated();
    // Deletes the logon's rows of the pivot; answers False in every case.
    bool DeleteWorkfile();
    // Keeps the first bar it is given; a later one is ignored.
    void SetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

    const PivotDefinition& Definition() const { return pivot_; }
    const std::string& LastStatement() const { return mstrSQL; }

protected:
    // The insert of the pivot's rows from the open criteria row (not at its
    // end); raises what makes the criteria unusable.
    virtual std::string BuildInsert(orlan::data::Recordset& criteria) = 0;
    // "INSERT INTO wkGenericPivotMapping (...) SELECT user, PID, pivot id,
    // view columns FROM view": the statement up to its joins and condition.
    std::string InsertHead() const;
    const std::string& CallingObjectID() const { return mstrCallingObjectID; }
    // The delete of the logon's rows; True when it succeeded.
    bool ClearRows();
    // The caption on the held bar (none: nothing), then a yield.
    void DisplayProgress(const std::string& caption);
    CommonKit::clsProgressBar* ProgressBar() const { return mobjProgressBar.get(); }
    // Reports the error in flight under the step ("-001") with the member's text.
    void ReportFailure(const char* step, const std::string& textStart, const std::string& textEnd);
    // The statement text last built, the detail of a failure reported.
    void SetLastStatement(std::string statement) { mstrSQL = std::move(statement); }

private:
    std::string LogonCondition() const;

    const PivotDefinition& pivot_;
    std::string mstrCallingObjectID;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrSQL;
};

// A new object of the pivot class of the id; nullptr for an id the
// component has no class of.
std::unique_ptr<PivotClass> CreatePivotClass(std::string_view pivotId);

}  // namespace CrossTabBuilder
