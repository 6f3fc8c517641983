#pragma once

// The names a plan-run check hands back for the user: one a line, with a
// carriage return and line feed between them. A capped list counts what it
// is offered, names the first of it, and when closed says there was more.

#include <algorithm>
#include <string>

#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/Variant.h"

namespace ProjectScheduler::prpselection {

class NameList {
public:
    static constexpr int kCap = 10;
    // Empties the caller's text, which the list then fills.
    explicit NameList(std::string& list) : text_(list) { text_.clear(); }
    void Add(const std::string& name) {
        if (OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(text_))) text_ = name;
        else text_ += "\r\n" + name;
    }
    // Every hit counts; the first nine are named.
    void AddHit(const std::string& name) {
        if (++counter_ < kCap) Add(name);
    }
    // Names that differ (line by line, letter case counting), ten at most.
    void AddDistinct(const std::string& name) {
        if (counter_ >= kCap || HasLine(name)) return;
        Add(name);
        ++counter_;
    }
    void Close() {
        if (counter_ >= kCap) text_ += std::string("\r\n") + messages::kAndMore;
    }

private:
    bool HasLine(const std::string& name) const {
        std::size_t from = 0;
        while (from <= text_.size()) {
            const std::size_t to = std::min(text_.find("\r\n", from), text_.size());
            if (text_.compare(from, to - from, name) == 0) return true;
            from = to + 2;
        }
        return false;
    }
    std::string& text_;
    int counter_ = 0;
};

}  // namespace ProjectScheduler::prpselection
