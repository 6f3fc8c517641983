/*
 * Checks how the installed Microsoft Project version is read from the registry, and how plan file
 * names are built, taken apart and compared. The version ends up in three module-level variables
 * that outlive each call, so the tests load them with version 14 before checking that they are
 * reset. The naming tests work on plain strings and need no database fixture.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"

namespace OrlanShared {
namespace {

namespace plan = modProjectResourcePlanning;
using orlan::registry::HKEY_CLASSES_ROOT;

class PlanVersionTest : public testing::FinanceTest {
protected:
    void Register(const std::string& value) { registry.SetText(HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", "", value); }
    void ExpectValues(bool twelveOrFourteen, bool fourteen, const std::string& format) const {
        EXPECT_EQ(plan::gbooMSProjectVersion12Or14, twelveOrFourteen);
        EXPECT_EQ(plan::gbooMSProjectVersion14, fourteen);
        EXPECT_EQ(plan::gstrMSProjectSaveFormat, format);
    }
};

TEST_F(PlanVersionTest, TheRegisteredVersionSetsTheValues) {
    struct Case {
        const char* value;
        bool twelveOrFourteen, fourteen;
        const char* format;
    };
    // Only 12 and 14 are recognised; 11 and 16 get the same values as no version at all. The save
    // format cannot tell 12 from those, since all of them use MSProject.mpp.12, so the flags have
    // to.
    for (const Case& c : {Case{"MSProject.Application.12", true, false, "MSProject.mpp.12"},
                          Case{"MSProject.Application.14", true, true, "MSProject.mpp.14"},
                          Case{"MSProject.Application.11", false, false, "MSProject.mpp.12"},
                          Case{"MSProject.Application.16", false, false, "MSProject.mpp.12"}}) {
        SCOPED_TRACE(c.value);
        Register(c.value);
        plan::CheckMSProjectVersion(component);
        ExpectValues(c.twelveOrFourteen, c.fourteen, c.format);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanVersionTest, NoRegisteredVersionResetsTheValuesSilently) {
    Register("MSProject.Application.14");
    plan::CheckMSProjectVersion(component);
    ExpectValues(true, true, "MSProject.mpp.14");

    orlan::testkit::TemporaryRegistry emptyHives;  // a workstation without the key
    plan::CheckMSProjectVersion(component);
    ExpectValues(false, false, "MSProject.mpp.12");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanVersionTest, AVersionThatIsNoNumberIsReportedAndCountsAsNone) {
    for (const char* value : {"MSProject.Application", "MSProject.Application.x14"}) {
        // Version 14 is loaded again in each pass; otherwise the second bad value would start from
        // values already reset and prove nothing.
        Register("MSProject.Application.14");
        plan::CheckMSProjectVersion(component);
        Register(value);
        plan::CheckMSProjectVersion(component);
        ExpectValues(false, false, "MSProject.mpp.12");
    }
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"PRJMD007-MP1", "PRJMD007-MP1"}));
    EXPECT_EQ(ErrorLog()[0].description.rfind("PRJMD007-MP1:- Error Checking MS Project Version.\r\n", 0), 0u);
    EXPECT_EQ(ErrorLog()[1].detail, "MSProject.Application.x14");
}

// The cases follow one rule: the last hyphen among the first eight characters ends the code, and a
// hyphen in ninth place counts only if those hold none. So ABCDEFGH-Move.mpp gives all eight
// letters, while AB-DEFGH-Move.mpp gives AB because of its earlier hyphen.
TEST(PlanNameTest, TheProjectCodeIsTakenFromTheHeadOfThePlanName) {
    Component component{"names"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABC123-Move.mpp", "ABC123"}, {"AB-12-Move.mpp", "AB-12"},       {"ABCDEFGH-Move.mpp", "ABCDEFGH"},
        {"ABCDEFGHI-Move.mpp", ""},    {"AB-DEFGH-Move.mpp", "AB"},       {"A-B-C-D-E-F.mpp", "A-B-C-D"},
        {"-Move.mpp", ""},             {"P1", ""},                        {"", ""}};
    for (const auto& [name, code] : cases) EXPECT_EQ(plan::TranslatePlanNameToProjectCode(component, name), code) << name;
}

TEST(PlanNameTest, APlanFileAlwaysLiesDirectlyInThePlanRoot) {
    EXPECT_EQ(plan::PlanName("P100", "Fit-out"), "P100-Fit-out.mpp");
    EXPECT_EQ(plan::PlanName("P1", "O'Neil's fit-out"), "P1-O'Neil's fit-out.mpp");
    // Both kinds of slash become underscores while dots and apostrophes stay. The ".." parts are
    // then ordinary characters within one file name and no longer steps up the tree.
    EXPECT_EQ(plan::PlanName("P/1", "Stores\\..\\..\\etc/passwd"), "P_1-Stores_.._.._etc_passwd.mpp");
    EXPECT_EQ(plan::PlanFilePath("/plans", "P1", "A/B"), "/plans/P1-A_B.mpp");
    EXPECT_EQ(plan::PlanFilePath("/plans/", "P1", "Web"), "/plans/P1-Web.mpp");
}

// The pool's name must reach to the end of the attachment and start at its beginning or just after
// a separator, ignoring case. Hence MYPOOL-Resources.mpp fails at the front and the .bak file at
// the end.
TEST(PlanNameTest, APoolAttachmentNamesThePoolFileWholeOrAfterASeparator) {
    const std::string pool = "POOL-Resources.mpp";
    for (const char* attachment : {"POOL-Resources.mpp", "D:\\Plans\\POOL-Resources.mpp", "/plans/pool-resources.MPP"})
        EXPECT_TRUE(plan::PoolAttachmentNames(attachment, pool)) << attachment;
    for (const char* attachment : {"XPOOL-Resources.mpp", "D:\\Plans\\POOL-Resources.mpp.bak", "POOL-Resources",
                                   "D:\\Plans\\MYPOOL-Resources.mpp", ""})
        EXPECT_FALSE(plan::PoolAttachmentNames(attachment, pool)) << attachment;
    EXPECT_FALSE(plan::PoolAttachmentNames("anything", ""));
}

}  // namespace
}  // namespace OrlanShared
