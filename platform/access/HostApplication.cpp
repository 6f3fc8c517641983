#include "orlan/access/RunningDocuments.h"

#include <cstdlib>

#include "LocalSocket.h"
#include "Protocol.h"

namespace orlan::access {
namespace {

struct Answer {
    bool ok = false;
    std::string value;
};

// One exchange with the host of the document.
Answer Ask(std::string_view verb, const std::string& document) {
    detail::LocalSocket socket = detail::Connect(detail::SocketPathFor(document));
    if (!socket.IsValid()) return {};
    socket.SetTimeouts(detail::kExchangeMilliseconds);
    if (!socket.SendLine(std::string(verb) + " " + document)) return {};
    const std::optional<std::string> line = socket.ReadLine();
    if (!line) return {};
    if (*line == detail::kOk) return {true, {}};
    if (line->starts_with(std::string(detail::kOk) + " ")) return {true, line->substr(detail::kOk.size() + 1)};
    return {};
}

}  // namespace

std::unique_ptr<HostApplication> HostApplication::Bind(std::string_view documentPath) {
    const std::string document = NormalisedDocumentPath(documentPath);
    const Answer answer = Ask(detail::kBind, document);
    if (!answer.ok) return nullptr;
    char* end = nullptr;
    const long pid = std::strtol(answer.value.c_str(), &end, 10);
    return std::unique_ptr<HostApplication>(new HostApplication(document, static_cast<pid_t>(pid)));
}

std::optional<std::string> HostApplication::FocusFirstForm() const {
    const Answer answer = Ask(detail::kFocusFirstForm, document_);
    if (!answer.ok) return std::nullopt;
    return answer.value;
}

bool HostApplication::Quit() const { return Ask(detail::kQuit, document_).ok; }

}  // namespace orlan::access
