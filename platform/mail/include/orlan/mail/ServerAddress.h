#pragma once

#include <string>
#include <string_view>

namespace orlan::mail {

inline constexpr unsigned short kDefaultSmtpPort = 25;

// A mail server as "host", "host:port", "[IPv6]" or "[IPv6]:port"; a bare
// IPv6 address (more than one colon, no brackets) is taken whole, on port 25.
struct ServerAddress {
    std::string host;  // without brackets
    unsigned short port = kDefaultSmtpPort;
    bool ipv6 = false;

    // The host as it goes into a URL: in brackets when IPv6.
    std::string UrlHost() const { return ipv6 ? "[" + host + "]" : host; }
};

// Raises RuntimeError (Failure::BadMessage) for an empty text, a port that is
// not a number from 1 to 65535, or a host with characters no host name has.
ServerAddress ParseServerAddress(std::string_view text);

}  // namespace orlan::mail
