#pragma once

#include <memory>
#include <string>

#include "CrossTabBuilder/PivotClass.h"

namespace CrossTabBuilder {

// The logon's copy of the project period sales analysis rows of the
// criteria's financial periods (both inclusive) that carry hours, narrowed to
// the projects' companies (ProjectCompanyAnalysis and its range, else
// PunNumberFrom), into wkProjectSalesAnalysis with the company's name. The
// pivot type, compared exactly, decides the passes: "Employee Actual Hours
// Billable" copies each row with its billable hours (Billable True) and again
// with the rest (False); "Employee Actual Hours Costed" the same with the
// costed hours and Costed; any other type once with the total hours. A pass
// that fails is reported under "-004" and fails the generate; the rows of an
// earlier pass stay.
class clsPRJFR011 : public PivotClass {
public:
    clsPRJFR011();
    void pInitializePRJFR011(const OrlanShared::CallerContext& context) { Initialize(context); }
    bool pGeneratePRJFR011(const std::string& vstrPivotType);
    bool pCheckPRJFR011RecordsGenerated() { return CheckRecordsGenerated(); }
    bool pDeletePRJFR011wkProjectSalesAnalysis() { return DeleteWorkfile(); }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); }

    // The pivot type a plain Generate uses; the empty text (one pass) until set.
    void SetPivotType(std::string pivotType) { pivotType_ = std::move(pivotType); }
    bool Generate() override { return pGeneratePRJFR011(pivotType_); }

private:
    // The insert of one pass: the first (billable or costed hours, or the
    // total) or the second (the rest).
    orlan::data::Statement PassInsert(const std::string& pivotType, bool firstPass,
                                      const orlan::data::Statement& condition) const;
    bool InsertBillableHours(orlan::data::Statement statement);

    std::string pivotType_;
};

}  // namespace CrossTabBuilder
