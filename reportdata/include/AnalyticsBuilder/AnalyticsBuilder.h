#pragma once

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"

namespace AnalyticsBuilder {

// AnalyticsBuilder's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

// The caller context a class of this component hands a class of another
// component it initialises. The connection text is the data-source name the
// component connection was opened from, never the connection string built
// from it (empty when the component was handed an open connection or a text
// of another kind); the open connection goes along only when asked for.
OrlanShared::CallerContext ComponentContext(bool withConnection);

// The logon's menu row of the calling object, which holds a report's
// criteria; raises when the caller set none, as a report without its
// criteria would report on everything.
orlan::data::RecordsetPtr ReportCriteriaRow(const std::string& callingObjectID);

}  // namespace AnalyticsBuilder
