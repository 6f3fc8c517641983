#pragma once

#include <memory>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/WorkClaim.h"

namespace orlan::testkit {

// Claims that another logon holds while the object lives: a thread of its
// own, with a component and a connection of its own, takes the subjects for
// the user and keeps them until the object goes, then releases them. The
// test's own logon meanwhile finds them held, as a second user's front-end would.
class ClaimHeldElsewhere {
public:
    // Raises when a subject cannot be taken (held already, or a failure).
    ClaimHeldElsewhere(OrlanShared::CallerContext context, std::vector<OrlanShared::ClaimSubject> subjects,
                       std::string user = "holder", std::string doing = "working through it");
    ClaimHeldElsewhere(OrlanShared::CallerContext context, OrlanShared::ClaimSubject subject,
                       std::string user = "holder", std::string doing = "working through it")
        : ClaimHeldElsewhere(std::move(context), std::vector<OrlanShared::ClaimSubject>{std::move(subject)},
                             std::move(user), std::move(doing)) {}
    ~ClaimHeldElsewhere();
    ClaimHeldElsewhere(const ClaimHeldElsewhere&) = delete;
    ClaimHeldElsewhere& operator=(const ClaimHeldElsewhere&) = delete;

private:
    struct Holder;
    std::unique_ptr<Holder> holder_;
};

}  // namespace orlan::testkit
