/*
 * Pins the plan name rules with tables of names and expected answers, most of them at the edges:
 * empty names, other letter case, and dashes or extensions in unusual places. The functions take
 * plain strings, so no database or fixture is needed.
 */
#include <gtest/gtest.h>

#include "ScheduleSync/modMSPDataUpdateHandler.h"

namespace ScheduleSync::testing {
namespace {

namespace mod = modMSPDataUpdateHandler;

TEST(PlanNames, KeyNameAddsMppUnlessThePlanEndsInMppOrMptExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"Plan.mpp", "Plan.mpp"},          {"Plan.mpt", "Plan.mpt"},          {"Plan", "Plan.mpp"},
        {"Plan.mpt.bak", "Plan.mpt.bak.mpp"}, {"Plan.MPP", "Plan.MPP.mpp"},   {"", ".mpp"},
        {"mpp", "mpp.mpp"}};
    // Streams the name so that a failure tells which row of the table broke.
    for (const auto& [name, key] : cases) EXPECT_EQ(mod::SetupProjName(name), key) << name;
}

TEST(PlanNames, TemplateWhenNamesEqualOrOneIsTheOtherWithMpt) {
    struct Case {
        const char* name;
        const char* templateName;
        bool isTemplate;
    };
    // The last row has ".mpt" in both names, so they count as different although one is the other
    // plus the extension. With "Plan.mpp" and an empty template name, neither has it.
    const Case cases[] = {{"Weekly.mpt", "Weekly", true},  {"Weekly", "Weekly.mpt", true},
                          {"Weekly", "Weekly", true},      {"", "", true},
                          {"Weekly.MPT", "Weekly", false}, {"weekly.mpt", "Weekly", false},
                          {"Plan.mpp", "", false},         {"A.mpt", "B.mpt", false},
                          {"Weekly.mpt.mpt", "Weekly.mpt", false}};
    for (const Case& c : cases)
        EXPECT_EQ(mod::CheckPlanIsTemplate(c.name, c.templateName), c.isTemplate) << c.name << " / " << c.templateName;
}

TEST(PlanNames, ProjectCodeIsTheTextBeforeADashAtPositionsTwoToEight) {
    // In "ABCDEFGH-Title.mpp" the dash has index 8, past the limit of 7, and the cut at eight
    // characters gives the code instead. "XY.mpp" has no dash and is shorter than eight, so it
    // comes back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"ABC-Title.mpp", "ABC"},  {"ABCDEFGH-Title.mpp", "ABCDEFGH"}, {"PROJECTPLAN.mpp", "PROJECTP"},
        {"A-B-C.mpp", "A"},        {"-AB-T.mpp", "-AB"},               {" AB-T.mpp", "AB"},
        {"XY.mpp", "XY.mpp"},      {"Consolidated Project-3.mpp", "Consolid"}, {"", ""}};
    for (const auto& [name, code] : cases) EXPECT_EQ(mod::ProjectCodeFromPlanName(name), code) << name;
}

TEST(PlanNames, AnalysisAndConsolidatedNamesAreMatchedExactlyInPlace) {
    EXPECT_TRUE(mod::IsAnalysisPlanName("A0000012-Analysis Project for Run 12.mpp"));
    // The phrase must start at index 9. Here the prefix has eight characters and in the next case
    // ten, so both miss.
    EXPECT_FALSE(mod::IsAnalysisPlanName("A000001-Analysis Project for Run 12.mpp"));
    EXPECT_FALSE(mod::IsAnalysisPlanName("A00000012-Analysis Project for Run 12.mpp"));
    EXPECT_FALSE(mod::IsAnalysisPlanName("a0000012-analysis project for run 12.mpp"));
    EXPECT_FALSE(mod::IsAnalysisPlanName("A0000012-Analysis"));
    EXPECT_TRUE(mod::IsConsolidatedPlanName("Consolidated Project-3.mpp"));
    EXPECT_FALSE(mod::IsConsolidatedPlanName("consolidated project-3.mpp"));
    // The dash belongs to the prefix, so the bare words do not match.
    EXPECT_FALSE(mod::IsConsolidatedPlanName("Consolidated Project"));
    EXPECT_FALSE(mod::IsConsolidatedPlanName("A0000012-Analysis Project for Run 12.mpp"));
}

}  // namespace
}  // namespace ScheduleSync::testing
