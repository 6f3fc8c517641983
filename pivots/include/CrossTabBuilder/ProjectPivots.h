#pragma once

#include <memory>

#include "CrossTabBuilder/PeriodPivot.h"

namespace CrossTabBuilder {

// The project pivots by view: margin (PRJFR007), adjusted margin (PRJFR008),
// adjusted sales with billable hours (PRJFR015) and with all hours (PRJFR016).
#define ORLAN_PROJECT_PIVOT(ID)                                                                        \
    class cls##ID : public PeriodPivot {                                                               \
    public:                                                                                            \
        cls##ID();                                                                                     \
        void pInitialize##ID(const OrlanShared::CallerContext& context) { Initialize(context); }       \
        bool pGenerate##ID() { return Generate(); }                                                    \
        bool pCheck##ID##RecordsGenerated() { return CheckRecordsGenerated(); }                        \
        bool pDelete##ID##wkGenericPivotMapping() { return DeleteWorkfile(); }                         \
        void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(bar); }  \
    };

ORLAN_PROJECT_PIVOT(PRJFR007)
ORLAN_PROJECT_PIVOT(PRJFR008)
ORLAN_PROJECT_PIVOT(PRJFR015)
ORLAN_PROJECT_PIVOT(PRJFR016)

#undef ORLAN_PROJECT_PIVOT

}  // namespace CrossTabBuilder
