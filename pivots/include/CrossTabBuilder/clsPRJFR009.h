#pragma once

#include <memory>
#include <string>

#include "CrossTabBuilder/MgtPeriodPivot.h"

namespace CrossTabBuilder {

// The hours of each charge day with its work item and charge approval,
// narrowed to the employees' and the projects' companies. SPRReferenceNumber
// is set for work type 1 from the project's requests of the SCO id in WorkId
// (the request number, "MULTIPLE" for several, empty for none, Null for a
// Null work id) and for work type 3 to the work id; other rows get a single
// space. The copy writes it where the work id is the number itself; the
// update step looks up the work ids of other forms.
class clsPRJFR009 : public MgtPeriodPivot {
public:
    clsPRJFR009();
    void pInitializePRJFR009(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR009() { return Generate(); }
    bool pCheckPRJFR009RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR009Workfile() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    const char* ProcessTypeColumn() const override { return "ptasProcessType"; }
    const char* WeekEndColumn() const override { return "\"Week End Date\""; }
    bool FiltersProjectCompany() const override { return true; }
    std::string Joins() const override;
    std::string ColumnSourceSql(const PivotColumn& column) const override;
    // The update step for the work ids the insert could not match, in a
    // transaction of its own: a failure (reported under "-004") leaves every
    // row's reference a single space, as before the step, and fails the generate.
    bool AfterInsert() override;

private:
    void UpdateOtherReferences();
    // The request number of the project's SCO id: "MULTIPLE" for several,
    // empty for none.
    std::string RequestReference(const std::string& projectCode, long scoId);
};

}  // namespace CrossTabBuilder
