#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Bootrunner {

// How the launcher reaches the desktop database host: start it by command
// line, bind to it through the document it has open, and, through the bound
// application, bring its first form forward or ask it to quit.
class AccessAutomation {
public:
    virtual ~AccessAutomation() = default;

    // Starts the command line as a new process (its window minimised with
    // the focus); a line that does not start is passed over.
    virtual void Shell(const std::string& commandLine) = 0;
    // Binds to the running host that has the document open; true when bound.
    virtual bool GetObject(const std::string& documentPath) = 0;
    // Gives the first of the bound host's open forms the focus; errors are passed over.
    virtual void FocusFirstForm() = 0;
    // Why the host of the last Shell could not be started (the system's
    // reason), or nothing when it was.
    virtual std::optional<std::string> LaunchFailure() const { return std::nullopt; }
    // The exit status of the host this object started, once it has ended.
    virtual std::optional<int> StartedHostExitStatus() { return std::nullopt; }
    // Asks the host this object started to quit: through the bound
    // application, or, when the host never answered, by ending its process.
    virtual void QuitStartedHost() = 0;
};

// The host layer's automation, or what a test installed.
std::unique_ptr<AccessAutomation> CreateAccessAutomation();

// For tests: automation objects come from the factory while this lives.
class ScopedAccessAutomation {
public:
    explicit ScopedAccessAutomation(std::function<std::unique_ptr<AccessAutomation>()> factory);
    ~ScopedAccessAutomation();
    ScopedAccessAutomation(const ScopedAccessAutomation&) = delete;
    ScopedAccessAutomation& operator=(const ScopedAccessAutomation&) = delete;

private:
    std::function<std::unique_ptr<AccessAutomation>()> saved_;
};

}  // namespace Bootrunner
