#include "Bootrunner/system/AccessAutomation.h"

#include "orlan/access/HostCommandLine.h"
#include "orlan/access/HostProcess.h"
#include "orlan/access/RunningDocuments.h"
#include "orlan/ui/EventLog.h"

namespace Bootrunner {
namespace {

// The automation of the host layer: one started process and, once bound,
// the application that has the document open.
class HostAutomation final : public AccessAutomation {
public:
    void Shell(const std::string& commandLine) override {
        process_ = orlan::access::HostProcess::Start(commandLine);
        // Only the masked line is ever logged; the password went to the host's environment.
        const std::string shown = orlan::access::MaskCommandLine(commandLine);
        if (process_.Started())
            orlan::ui::WriteEvent(orlan::ui::EventType::Information,
                                  "Bootrunner started the host (process " + std::to_string(process_.Id()) + "): " + shown);
        else
            orlan::ui::WriteEvent(orlan::ui::EventType::Warning,
                                  "Bootrunner could not start the host (" + process_.FailureReason() + "): " + shown);
    }

    bool GetObject(const std::string& documentPath) override {
        document_ = documentPath;
        application_ = orlan::access::HostApplication::Bind(documentPath);
        return application_ != nullptr;
    }

    std::optional<std::string> LaunchFailure() const override {
        if (process_.Started()) return std::nullopt;
        return process_.FailureReason().empty() ? std::string("the host was not started") : process_.FailureReason();
    }

    std::optional<int> StartedHostExitStatus() override {
        if (!process_.Started() || !process_.HasExited()) return std::nullopt;
        return process_.ExitCode();
    }

    void FocusFirstForm() override {
        if (application_) application_->FocusFirstForm();
    }

    // Only ever the process started here: a host of the user's own that has
    // the same document open is left alone.
    void QuitStartedHost() override {
        if (!process_.Started()) return;
        // The host may have registered at the last moment; it is then asked properly.
        if (!application_ && !document_.empty()) application_ = orlan::access::HostApplication::Bind(document_);
        if (application_ && application_->ProcessId() == process_.Id() && application_->Quit()) return;
        process_.Terminate();
    }

private:
    orlan::access::HostProcess process_;
    std::string document_;
    std::unique_ptr<orlan::access::HostApplication> application_;
};

std::function<std::unique_ptr<AccessAutomation>()>& Factory() {
    static std::function<std::unique_ptr<AccessAutomation>()> factory;
    return factory;
}

}  // namespace

std::unique_ptr<AccessAutomation> CreateAccessAutomation() {
    if (Factory()) return Factory()();
    return std::make_unique<HostAutomation>();
}

ScopedAccessAutomation::ScopedAccessAutomation(std::function<std::unique_ptr<AccessAutomation>()> factory)
    : saved_(Factory()) {
    Factory() = std::move(factory);
}

ScopedAccessAutomation::~ScopedAccessAutomation() { Factory() = saved_; }

}  // namespace Bootrunner
