#include "OrlanShared/PlannerFigures.h"

#include "orlan/data/Statistics.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared::support {

bool RenewPlannerFigures(Component& component, const std::string& table, const std::vector<std::string>& columns,
                         long rowsChanged, const std::string& whose) {
    try {
        return orlan::data::RefreshPlannerStatistics(*component.connection, table, columns, rowsChanged);
    } catch (const orlan::RuntimeError&) {
        // The database refused the renewal (the layer's own statement point
        // keeps the caller's transaction); any other fault is not ours to pass over.
        orlan::ui::WriteCaughtFailure(whose + " were not renewed");
        return rowsChanged > 0;
    }
}

}  // namespace OrlanShared::support
