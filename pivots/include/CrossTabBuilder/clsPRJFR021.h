#pragma once

#include <memory>

#include "CrossTabBuilder/PivotClass.h"

namespace CrossTabBuilder {

// Actual hours by employee, project and week, for the weeks whose week-end
// date lies in FromServiceOrWeekEndDate to ToServiceOrWeekEndDate (both
// inclusive), narrowed to the employees' companies: by the employee company
// analysis range when EmployeeCompanyAnalysis is set, else to FromSCOId when
// it names one. Rows whose employee company has no Company row are left out.
// A generate clears the logon's rows before it reads the criteria: one that
// fails on them (no criteria row, a missing bound) leaves no rows at all.
class clsPRJFR021 : public PivotClass {
public:
    clsPRJFR021();
    void pInitializePRJFR021(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR021() { return Generate(); }
    bool pCheckPRJFR021RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR021wkGenericPivotMapping() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

protected:
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;
    bool ReadsCriteriaAfterClearing() const override { return true; }
};

}  // namespace CrossTabBuilder
