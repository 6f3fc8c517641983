#pragma once

#include <memory>

#include "CrossTabBuilder/SalesSplitPivot.h"

namespace CrossTabBuilder {

// The sales-person splits of adjusted sales (PRJFR005) and invoice sales (PRJFR004).
#define ORLAN_SALES_SPLIT_PIVOT(ID)                                                                     \
    class cls##ID : public SalesSplitPivot {                                                            \
    public:                                                                                             \
        cls##ID();                                                                                      \
        void pInitialize##ID(const OrlanShared::CallerContext& context) { Initialize(context); }        \
        void pbooCancelProcessing(bool cancel) { SetCancelProcessing(cancel); }                         \
        bool pGenerate##ID() { return Generate(); }                                                     \
        bool pCheck##ID##RecordsGenerated() { return CheckRecordsGenerated(); }                         \
        bool pDelete##ID##wkGenericPivotMapping() { return DeleteWorkfile(); }                          \
        void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> bar) { SetProgressBar(std::move(bar)); } \
    };

ORLAN_SALES_SPLIT_PIVOT(PRJFR005)
ORLAN_SALES_SPLIT_PIVOT(PRJFR004)

#undef ORLAN_SALES_SPLIT_PIVOT

}  // namespace CrossTabBuilder
