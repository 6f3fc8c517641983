/*
 * Checks how a host's command line is split, masked, turned into a launch and read back by the
 * host. The early tests take one function at a time, with small tables of lines and one realistic
 * launcher line. The last one sends awkward values through the whole path, from QuoteArgument to
 * PrepareLaunch to ParseHostArguments, and expects each value back unchanged and the password in
 * no masked line or argument list.
 */
#include <gtest/gtest.h>

#include "orlan/access/HostCommandLine.h"

namespace orlan::access {
namespace {

using Arguments = std::vector<std::string>;

// The line has blanks inside quoted values, double blanks between arguments and the password last;
// the masking test below relies on that last place.
const std::string kLauncherLine =
    "\"/opt/host/MSACCESS.EXE\" /profile \"OrlansuiteV057Site01Prod\" \"/srv/orlan app/OrlanNavigation.accde\" "
    "/wrkgrp \"/srv/orlan app/Orlan.MDW\" /nostartup  /x \"Bootrunner\"  /user \"OrlanUser\"  /pwd \"pa ss\"";

// A quoted empty argument counts as an argument, while blanks alone give none. Quotes may also
// open in the middle of a word: pre"fix and"post is the single argument prefix andpost.
TEST(HostCommandLine, QuotesGroupAndBlanksSeparate) {
    struct Case {
        const char* line;
        Arguments expected;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\" x", {"", "x"}},
        {"pre\"fix and\"post", {"prefix andpost"}},
        {"a\tb", {"a", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
    EXPECT_EQ(SplitCommandLine(kLauncherLine),
              (Arguments{"/opt/host/MSACCESS.EXE", "/profile", "OrlansuiteV057Site01Prod",
                         "/srv/orlan app/OrlanNavigation.accde", "/wrkgrp", "/srv/orlan app/Orlan.MDW", "/nostartup",
                         "/x", "Bootrunner", "/user", "OrlanUser", "/pwd", "pa ss"}));
}

// The mask has eight asterisks whatever the password's length, even for an empty one, and keeps
// the quotes if there were any. A /pwd without a value, a longer word such as /pwdsecret and a
// quoted "pwd" after another switch stay as they are.
TEST(HostCommandLine, EveryCopyMasksThePasswordAndKeepsTheRest) {
    struct Case {
        const char* line;
        const char* masked;
    } cases[] = {
        {"x /pwd \"secret\"", "x /pwd \"********\""},
        {"x /pwd secret /user u", "x /pwd ******** /user u"},
        {"x /PWD \"se cret\" /pwd again", "x /PWD \"********\" /pwd ********"},
        {"x /pwd \"\"", "x /pwd \"********\""},
        {"x /pwd", "x /pwd"},
        {"x /pwdsecret", "x /pwdsecret"},
        {"x /user \"pwd\"", "x /user \"pwd\""},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskCommandLine(c.line), c.masked) << c.line;
    const std::string masked = MaskCommandLine(kLauncherLine);
    EXPECT_EQ(masked.find("pa ss"), std::string::npos);
    // The quoted mask at the end is 8 + 2 = 10 characters long and the quoted password 5 + 2 = 7.
    // With those tails cut off, both lines must be identical.
    EXPECT_EQ(masked.substr(0, masked.size() - 10), kLauncherLine.substr(0, kLauncherLine.size() - 7));
}

TEST(HostCommandLine, ThePasswordLeavesTheArgumentListForTheEnvironment) {
    const ProcessLaunch launch = PrepareLaunch(kLauncherLine);
    EXPECT_EQ(launch.password, "pa ss");
    EXPECT_EQ(launch.arguments,
              (Arguments{"/opt/host/MSACCESS.EXE", "/profile", "OrlansuiteV057Site01Prod",
                         "/srv/orlan app/OrlanNavigation.accde", "/wrkgrp", "/srv/orlan app/Orlan.MDW", "/nostartup",
                         "/x", "Bootrunner", "/user", "OrlanUser"}));
    EXPECT_FALSE(PrepareLaunch("\"/bin/host\" doc").password.has_value());
    // A /pwd with nothing after it means an empty password, which is not the same as having no
    // password, as in the line above.
    EXPECT_EQ(PrepareLaunch("\"/bin/host\" doc /pwd").password, "");
}

// The list starts after the executable, as ParseHostArguments expects. The first argument that is
// neither a switch nor a switch's value becomes the document; a further one, here "extra", ends up
// in unrecognised.
TEST(HostCommandLine, TheHostReadsItsSwitchesWithoutRegardToCase) {
    const HostArguments parsed =
        ParseHostArguments({"/Profile", "P", "/srv/app.accde", "/WRKGRP", "W", "/nostartup", "/x", "Bootrunner", "/user",
                            "U", "/excl", "extra"},
                           std::string("from-environment"));
    EXPECT_EQ(parsed.profile, "P");
    EXPECT_EQ(parsed.document, "/srv/app.accde");
    EXPECT_EQ(parsed.workgroup, "W");
    EXPECT_TRUE(parsed.noStartup);
    EXPECT_EQ(parsed.startupMacro, "Bootrunner");
    EXPECT_EQ(parsed.user, "U");
    // With no /pwd in the list, the password is the one handed in from the environment.
    EXPECT_EQ(parsed.password, "from-environment");
    EXPECT_EQ(parsed.flags, Arguments{"/excl"});
    EXPECT_EQ(parsed.unrecognised, Arguments{"extra"});
    EXPECT_EQ(ParseHostArguments({"doc", "/pwd", "classic"}, std::nullopt).password, "classic");
    EXPECT_FALSE(ParseHostArguments({"doc"}, std::nullopt).password.has_value());
}

// Every value of the launcher's line reads back exactly, whatever it holds,
// and the password shows in no copy of the line and on no argument list.
TEST(HostCommandLine, HostileValuesRoundTripAndThePasswordNeverShows) {
    // These values contain what could upset the quoting: lone and doubled quotes, nothing at all,
    // outer blanks, a tab, backslashes before a quote or at the end, text beyond ASCII, and the
    // names of real switches.
    const std::vector<std::string> hostile = {
        "ab\"c SECRETTAIL", "\"", "\"\"", "", " lead and trail ", "/pwd", "x /pwd \"y\"", "C:\\dir\\",
        "back\\\"slash", "\xC3\x84rger \xE2\x82\xAC", "tab\there", "/user", "\"/pwd\" \"z\"",
    };
    for (const std::string& value : hostile) {
        // Each value is tried with a fixed password and then as the password itself, so 13 values
        // make 26 lines.
        for (const std::string& password : {std::string("ab\"c SECRETTAIL"), value}) {
            // The document is a path: a bare switch name there would be the switch, on any host.
            const std::string document = "/srv/" + value + ".accde";
            const std::string line = QuoteArgument("/opt/host " + value) + " /profile " + QuoteArgument(value) + " " +
                                     QuoteArgument(document) + " /wrkgrp " + QuoteArgument(value) + " /nostartup  /x " +
                                     QuoteArgument(value) + "  /user " + QuoteArgument(value) + "  /pwd " +
                                     QuoteArgument(password);
            const ProcessLaunch launch = PrepareLaunch(line);
            EXPECT_EQ(launch.password, password) << line;
            ASSERT_FALSE(launch.arguments.empty()) << line;
            EXPECT_EQ(launch.arguments[0], "/opt/host " + value);
            // The quotes are gone by now: the list may hold /profile followed by a plain /user,
            // and the parser has to take that as the profile's value, not as the next switch.
            const HostArguments parsed = ParseHostArguments({launch.arguments.begin() + 1, launch.arguments.end()},
                                                            launch.password);
            EXPECT_EQ(parsed.profile, value) << line;
            EXPECT_EQ(parsed.document, document) << line;
            EXPECT_EQ(parsed.workgroup, value) << line;
            EXPECT_EQ(parsed.startupMacro, value) << line;
            EXPECT_EQ(parsed.user, value) << line;
            EXPECT_EQ(parsed.password, password) << line;
            // A value broken in two, or mistaken for a switch, would leave a remainder in one of
            // these lists.
            EXPECT_TRUE(parsed.noStartup && parsed.unrecognised.empty() && parsed.flags.empty()) << line;
            // The other values hold the password themselves when it is the value under test.
            if (password == value || value.find("SECRETTAIL") != std::string::npos) continue;
            // SECRETTAIL stands behind an inner quote and a blank, so a mask that stopped at the
            // first inner quote would leave it readable.
            EXPECT_EQ(MaskCommandLine(line).find("SECRETTAIL"), std::string::npos) << MaskCommandLine(line);
            for (const std::string& argument : launch.arguments)
                EXPECT_EQ(argument.find("SECRETTAIL"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace orlan::access
