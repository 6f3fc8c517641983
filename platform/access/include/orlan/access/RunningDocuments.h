#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orlan::access {

// A running host registers each document it has open, so that another
// program can reach it by the document's path (as binding to a file path
// reaches the application that has it open). A registration is a local
// socket in a folder of this user's own: ORLAN_ACCESS_RUNNING_DIR when set,
// else $XDG_RUNTIME_DIR/orlansuite-access, else /tmp/orlansuite-access-UID.
// The environment is read at each call.
std::filesystem::path RunningDocumentsFolder();

// The form of a document path under which it is registered: absolute, with
// links resolved and doubled separators gone.
std::string NormalisedDocumentPath(std::string_view documentPath);

// The running host that has a document open, as the program that bound to
// it sees it. Each call is one short exchange with the host; a host that
// has gone away simply answers nothing.
class HostApplication {
public:
    // The host that has the document open, or nullptr when none does.
    static std::unique_ptr<HostApplication> Bind(std::string_view documentPath);

    pid_t ProcessId() const { return pid_; }
    const std::string& Document() const { return document_; }

    // Gives the first of the host's open forms the focus; the form's name,
    // or nothing when the host has no open form or does not answer.
    std::optional<std::string> FocusFirstForm() const;
    // Asks the host to quit; true when it agreed.
    bool Quit() const;

private:
    HostApplication(std::string document, pid_t pid) : document_(std::move(document)), pid_(pid) {}

    std::string document_;
    pid_t pid_ = 0;
};

// The host's side: while this object lives the document is registered, and
// the host answers requests by calling ServeOne from its loop.
class DocumentRegistration {
public:
    struct Handlers {
        // The name of the form that got the focus, or nothing without an open form.
        std::function<std::optional<std::string>()> focusFirstForm;
        std::function<void()> quit;
    };

    // Raises std::runtime_error when the registration cannot be made, also
    // when another running host has the document registered already. A
    // registration left behind by a host that has gone is replaced.
    static std::unique_ptr<DocumentRegistration> Register(std::string_view documentPath, Handlers handlers);
    ~DocumentRegistration();
    DocumentRegistration(const DocumentRegistration&) = delete;
    DocumentRegistration& operator=(const DocumentRegistration&) = delete;

    const std::string& Document() const { return document_; }

    // Waits up to the time given for one request and answers it; false when none came.
    bool ServeOne(long timeoutMilliseconds);

private:
    DocumentRegistration(std::string document, std::filesystem::path socketPath, int listener, Handlers handlers);

    std::string document_;
    std::filesystem::path socketPath_;
    int listener_ = -1;
    Handlers handlers_;
};

}  // namespace orlan::access
