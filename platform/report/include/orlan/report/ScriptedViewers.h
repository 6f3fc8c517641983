#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orlan/report/Viewer.h"

namespace orlan::report {

// Stands for the user at previews in tests: for its scope every viewer
// made is a scripted one that clicks the queued tools by caption, in
// order, and closes when they are done (or a handler closed it); queued
// errors are raised before the clicks. What each viewer showed is kept.
class ScriptedViewers {
public:
    ScriptedViewers();
    ~ScriptedViewers();
    ScriptedViewers(const ScriptedViewers&) = delete;
    ScriptedViewers& operator=(const ScriptedViewers&) = delete;

    void QueueClick(std::string caption);
    void QueueError(long number, std::string description);

    struct Shown {
        std::string caption;
        std::size_t pages = 0;
        std::vector<std::string> tools;    // the visible tools when it was shown
        std::vector<std::string> clicked;  // the tools it clicked
        std::vector<std::string> unmatched;  // queued clicks no visible tool answered
    };
    std::vector<Shown> ShownAs() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    ScopedViewerFactory factory_;
};

}  // namespace orlan::report
