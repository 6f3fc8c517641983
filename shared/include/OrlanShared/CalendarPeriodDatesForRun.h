#pragma once

#include "OrlanShared/Component.h"

namespace OrlanShared::modCalendarHandling {

// Inside a CalendarAnswersKeptForRun scope, reads the start and end dates of
// every period of the default calendar type in one statement and keeps each
// one as GetFinancialPeriodDates would find it, for a run that asks about
// many periods. Outside a scope, or when the statement fails (reported), it
// keeps nothing and the look-ups ask one by one.
void KeepFinancialPeriodDatesForRun(Component& component);

}  // namespace OrlanShared::modCalendarHandling
