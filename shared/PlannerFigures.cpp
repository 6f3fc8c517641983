#include "OrlanShared/PlannerFigures.h"

#include "orlan/data/Statistics.h"
#include "orlan/ui/EventLog.h"

namespace OrlanShared::support {

bool RenewPlannerFigures(Component& component, const std::string& table, const std::vector<std::string>& columns,
                         long rowsChanged, const std::string& whose) {
    try {
        return orlan::data::RefreshPlannerStatistics(*component.connection, table, columns, rowsChanged);
    } catch (...) {
        orlan::ui::WriteCaughtFailure(whose + " were not renewed");
        return rowsChanged > 0;
    }
}

}  // namespace OrlanShared::support
