#pragma once

#include <functional>

namespace orlan::ui {

// What the host runs when a long operation yields after a step: repaint its
// progress display, and set the operation's cancel flag if the user asks.
using ProgressHook = std::function<void()>;

// Yields to the host: runs the installed hook, or does nothing without one.
// Once the program is asked to stop, raises the user interrupt (error 18), so
// that the long operation ends as a failed step.
void DoEvents();

// Installs the hook for the process; an empty function removes it.
void SetProgressHook(ProgressHook hook);

// Installs a hook for a scope and puts the previous one back after it.
class ScopedProgressHook {
public:
    explicit ScopedProgressHook(ProgressHook hook);
    ~ScopedProgressHook();
    ScopedProgressHook(const ScopedProgressHook&) = delete;
    ScopedProgressHook& operator=(const ScopedProgressHook&) = delete;

private:
    ProgressHook previous_;
};

}  // namespace orlan::ui
