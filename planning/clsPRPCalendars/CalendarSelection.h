#pragma once

// What the calendar selection and its pairing reconcile share.

#include <string>

#include "orlan/data/Recordset.h"

namespace ProjectScheduler::prpcalendars {

// The conditions (no WHERE) the saved calendar filter's fields set on
// WorkCalendarNames: the caller's company, the calendar, time zone, created
// and planning-updated days it names, and never a system-controlled calendar.
orlan::data::Statement CalendarFilterFieldConditions(orlan::data::Recordset& filter);

}  // namespace ProjectScheduler::prpcalendars
