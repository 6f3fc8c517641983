#include <gtest/gtest.h>

#include "orlan/access/HostCommandLine.h"

namespace orlan::access {
namespace {

using Arguments = std::vector<std::string>;

const std::string kLauncherLine =
    "\"/opt/host/MSACCESS.EXE\" /profile \"OrlansuiteV057Site01Prod\" \"/srv/orlan app/OrlanNavigation.accde\" "
    "/wrkgrp \"/srv/orlan app/Orlan.MDW\" /nostartup  /x \"Bootrunner\"  /user \"OrlanUser\"  /pwd \"pa ss\"";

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
    EXPECT_EQ(PrepareLaunch("\"/bin/host\" doc /pwd").password, "");
}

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
    EXPECT_EQ(parsed.password, "from-environment");
    EXPECT_EQ(parsed.flags, Arguments{"/excl"});
    EXPECT_EQ(parsed.unrecognised, Arguments{"extra"});
    EXPECT_EQ(ParseHostArguments({"doc", "/pwd", "classic"}, std::nullopt).password, "classic");
    EXPECT_FALSE(ParseHostArguments({"doc"}, std::nullopt).password.has_value());
}

}  // namespace
}  // namespace orlan::access
