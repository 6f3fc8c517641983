#pragma once

#include "orlan/data/Connection.h"

namespace OrlanShared {

// Whether the connection's last failure shows that the database itself failed
// its caller rather than refused one statement: the session is lost or closed,
// or the database is out of room or its storage fails. Work that depends on
// the database cannot go on after such a fault, whatever the step.
bool IsDatabaseFault(const orlan::data::Connection& connection);

}  // namespace OrlanShared
