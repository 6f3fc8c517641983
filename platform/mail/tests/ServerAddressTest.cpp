// The server text as a caller writes it: host, host and port, IPv6.
#include <gtest/gtest.h>

#include "orlan/mail/Mail.h"
#include "orlan/mail/ServerAddress.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

// The host is expected without brackets, and UrlHost puts them back around an IPv6 address. Port
// 25 is the answer where the text names none.
TEST(ServerAddress, HostPortAndIpv6FormsAreRead) {
    struct Case {
        const char* text;
        const char* host;
        unsigned short port;
        const char* urlHost;
    };
    // Without brackets "2001:db8::5" is all host, and its last group is not taken as a port. With
    // brackets the port follows the "]", so "[2001:db8::5]:26" gives port 26.
    for (const Case& c : {Case{"mail.example.com", "mail.example.com", 25, "mail.example.com"},
                          Case{"mail.example.com:2525", "mail.example.com", 2525, "mail.example.com"},
                          Case{"127.0.0.1:587", "127.0.0.1", 587, "127.0.0.1"},
                          Case{"[::1]", "::1", 25, "[::1]"},
                          Case{"[2001:db8::5]:26", "2001:db8::5", 26, "[2001:db8::5]"},
                          Case{"2001:db8::5", "2001:db8::5", 25, "[2001:db8::5]"}}) {
        const ServerAddress server = ParseServerAddress(c.text);
        EXPECT_EQ(server.host, c.host) << c.text;
        EXPECT_EQ(server.port, c.port) << c.text;
        EXPECT_EQ(server.UrlHost(), c.urlHost) << c.text;
    }
}

TEST(ServerAddress, TextsThatNameNoServerAreRefused) {
    // Ports 0 and 65536 lie just outside the accepted range, and "25x" shows that digits followed
    // by other text are no port.
    for (const char* text : {"", "mail.example.com:", "mail.example.com:0", "mail.example.com:65536",
                             "mail.example.com:25x", ":25", "[::1", "[::1]x", "[]", "mail example.com",
                             "smtp://mail.example.com", "user@mail.example.com", "mail.example.com/x"}) {
        try {
            ParseServerAddress(text);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const RuntimeError& e) {
            // A server text that cannot be read has the same failure number as a malformed
            // message.
            EXPECT_EQ(e.Number(), static_cast<long>(Failure::BadMessage)) << text;
            EXPECT_NE(e.Description().find("The mail server"), std::string::npos) << e.Description();
        }
    }
}

}  // namespace
}  // namespace orlan::mail
