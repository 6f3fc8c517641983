#include "orlan/mail/ServerAddress.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>

#include "orlan/mail/Mail.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

[[noreturn]] void Refuse(std::string_view text, std::string_view why) {
    Raise(static_cast<long>(Failure::BadMessage), fmt::format("The mail server \"{}\" {}", text, why), kErrorSource);
}

unsigned short ParsePort(std::string_view text, std::string_view port) {
    const bool digits = std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (port.empty() || port.size() > 5 || !digits)
        Refuse(text, "has no port number after the colon");
    const long value = std::stol(std::string(port));
    if (value < 1 || value > 65535) Refuse(text, "has a port outside 1 to 65535");
    return static_cast<unsigned short>(value);
}

bool IsHostNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

bool IsIpv6Character(char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }

}  // namespace

ServerAddress ParseServerAddress(std::string_view text) {
    ServerAddress server;
    if (text.empty()) Refuse(text, "is empty");
    std::string_view host;
    if (text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos) Refuse(text, "has a \"[\" without \"]\"");
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') Refuse(text, "has text after the \"]\"");
            server.port = ParsePort(text, rest.substr(1));
        }
        server.ipv6 = true;
    } else if (std::count(text.begin(), text.end(), ':') > 1) {
        host = text;
        server.ipv6 = true;
    } else {
        const auto colon = text.find(':');
        host = text.substr(0, colon);
        if (colon != std::string_view::npos) server.port = ParsePort(text, text.substr(colon + 1));
    }
    if (host.empty()) Refuse(text, "names no host");
    const bool valid = server.ipv6 ? std::all_of(host.begin(), host.end(), IsIpv6Character)
                                   : std::all_of(host.begin(), host.end(), IsHostNameCharacter);
    if (!valid) Refuse(text, server.ipv6 ? "is no IPv6 address" : "is no host name");
    server.host = std::string(host);
    return server;
}

}  // namespace orlan::mail
