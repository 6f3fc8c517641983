#pragma once

#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace orlan::procedures {

// What spORLAN_GenericDML answers for one data-changing statement run on the
// connection: 0 when it ran, else the failure's native number (1 when it has
// none), its description cut to the procedure's message size.
struct GenericDMLAnswer {
    long returnValue = 0;
    std::string errMsg;
};
// The procedure's body, for a statement whose values are marked with "?"
// (which the procedure's one text argument cannot carry).
GenericDMLAnswer RunGenericDML(data::Connection& connection, const std::string& sql, const std::vector<Variant>& values);

}  // namespace orlan::procedures
