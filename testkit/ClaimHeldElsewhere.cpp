#include "orlan/testkit/ClaimHeldElsewhere.h"

#include <future>
#include <stdexcept>
#include <thread>

#include "OrlanShared/Component.h"

namespace orlan::testkit {

struct ClaimHeldElsewhere::Holder {
    std::promise<void> taken;
    std::promise<void> release;
    std::thread thread;
};

ClaimHeldElsewhere::ClaimHeldElsewhere(OrlanShared::CallerContext context,
                                       std::vector<OrlanShared::ClaimSubject> subjects, std::string user,
                                       std::string doing)
    : holder_(std::make_unique<Holder>()) {
    std::future<void> taken = holder_->taken.get_future();
    std::future<void> release = holder_->release.get_future();
    holder_->thread = std::thread([this, context, subjects, user, doing, release = std::move(release)]() mutable {
        try {
            OrlanShared::Component logon("holder");
            context.vstrSystemUserID = user;
            context.vadoDBConnection.reset();
            logon.Initialize(context);
            std::vector<OrlanShared::WorkClaim> claims;
            for (const OrlanShared::ClaimSubject& subject : subjects) {
                OrlanShared::ClaimHolder found;
                std::optional<OrlanShared::WorkClaim> claim =
                    OrlanShared::WorkClaim::Take(logon, subject, doing, found);
                if (!claim) throw std::runtime_error(subject.title + " is held already by " + found.systemUserID);
                claims.push_back(std::move(*claim));
            }
            holder_->taken.set_value();
            release.wait();
            claims.clear();  // released on the logon's own connection, before it closes
        } catch (...) {
            holder_->taken.set_exception(std::current_exception());
        }
    });
    try {
        taken.get();
    } catch (...) {
        holder_->thread.join();
        throw;
    }
}

ClaimHeldElsewhere::~ClaimHeldElsewhere() {
    holder_->release.set_value();
    holder_->thread.join();
}

}  // namespace orlan::testkit
