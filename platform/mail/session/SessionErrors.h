#pragma once

#include <string>

#include "orlan/mail/MailSession.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {

[[noreturn]] inline void RaiseSession(long number, const std::string& description) {
    Raise(number, description, kSessionErrorSource);
}

}  // namespace orlan::mail
