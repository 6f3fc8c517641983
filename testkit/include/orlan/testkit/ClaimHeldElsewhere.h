#pragma once

#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/WorkClaim.h"

namespace orlan::testkit {

// A claim that another logon holds while the object lives: a thread of its
// own, with a component and a connection of its own, takes the subject for
// the user and keeps it until the object goes, then releases it. The test's
// own logon meanwhile finds it held, as a second user's front-end would.
class ClaimHeldElsewhere {
public:
    // Raises when the subject cannot be taken (held already, or a failure).
    ClaimHeldElsewhere(OrlanShared::CallerContext context, OrlanShared::ClaimSubject subject,
                       std::string user = "holder", std::string doing = "working through it");
    ~ClaimHeldElsewhere();
    ClaimHeldElsewhere(const ClaimHeldElsewhere&) = delete;
    ClaimHeldElsewhere& operator=(const ClaimHeldElsewhere&) = delete;

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};

}  // namespace orlan::testkit
