#include "orlan/project/Errors.h"

#include "orlan/value/RuntimeError.h"

namespace orlan::project {

void RaiseProjectError(long number, const std::string& description) { Raise(number, description, kErrorSource); }

}  // namespace orlan::project
