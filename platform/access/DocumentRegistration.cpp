#include "orlan/access/RunningDocuments.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "LocalSocket.h"
#include "Protocol.h"

namespace orlan::access {
namespace fs = std::filesystem;

namespace {

// The folder must be this user's alone: another user's folder could hand
// our requests to a process of theirs.
void MakePrivateFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        fs::create_directories(folder, error);
        if (error)
            throw std::runtime_error("cannot make the running-documents folder " + folder.string() + ": " + error.message());
        fs::permissions(folder, fs::perms::owner_all, error);
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || status.st_uid != ::getuid() || (status.st_mode & 0022) != 0)
        throw std::runtime_error("the running-documents folder " + folder.string() + " is not this user's alone");
}

std::string Reply(std::string_view status, const std::string& value = {}) {
    return value.empty() ? std::string(status) : std::string(status) + " " + value;
}

}  // namespace

DocumentRegistration::DocumentRegistration(std::string document, fs::path socketPath, int listener, Handlers handlers)
    : document_(std::move(document)), socketPath_(std::move(socketPath)), listener_(listener),
      handlers_(std::move(handlers)) {}

std::unique_ptr<DocumentRegistration> DocumentRegistration::Register(std::string_view documentPath,
                                                                     Handlers handlers) {
    const std::string document = NormalisedDocumentPath(documentPath);
    const fs::path socketPath = detail::SocketPathFor(document);
    if (!detail::FitsSocketAddress(socketPath))
        throw std::runtime_error("the running-documents folder's path is too long: " + socketPath.string());
    MakePrivateFolder(socketPath.parent_path());

    std::error_code error;
    if (fs::exists(fs::symlink_status(socketPath, error))) {
        if (detail::Connect(socketPath).IsValid())
            throw std::runtime_error("another running host has " + document + " registered");
        fs::remove(socketPath, error);  // left behind by a host that has gone
    }
    detail::LocalSocket listener = detail::Listen(socketPath);
    if (!listener.IsValid()) throw std::runtime_error("cannot register " + document + " at " + socketPath.string());
    return std::unique_ptr<DocumentRegistration>(
        new DocumentRegistration(document, socketPath, listener.Release(), std::move(handlers)));
}

DocumentRegistration::~DocumentRegistration() {
    detail::LocalSocket closing(listener_);
    std::error_code ignored;
    fs::remove(socketPath_, ignored);
}

bool DocumentRegistration::ServeOne(long timeoutMilliseconds) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, static_cast<int>(timeoutMilliseconds)) <= 0) return false;
    detail::LocalSocket client(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.IsValid()) return false;
    client.SetTimeouts(detail::kExchangeMilliseconds);
    const std::optional<std::string> line = client.ReadLine();
    if (!line) return true;

    const std::size_t blank = line->find(' ');
    const std::string verb = line->substr(0, blank);
    const std::string document = blank == std::string::npos ? std::string() : line->substr(blank + 1);
    if (document != document_) {
        client.SendLine(Reply(detail::kNo));
        return true;
    }
    if (verb == detail::kBind) {
        client.SendLine(Reply(detail::kOk, std::to_string(::getpid())));
    } else if (verb == detail::kFocusFirstForm) {
        const std::optional<std::string> form = handlers_.focusFirstForm ? handlers_.focusFirstForm() : std::nullopt;
        client.SendLine(form ? Reply(detail::kOk, *form) : Reply(detail::kError, "no open form"));
    } else if (verb == detail::kQuit) {
        client.SendLine(Reply(detail::kOk));
        if (handlers_.quit) handlers_.quit();
    } else {
        client.SendLine(Reply(detail::kError, "unknown request"));
    }
    return true;
}

}  // namespace orlan::access
