#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RunOrlan.h"
#include "orlan/project/Project.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/XmlDocuments.h"

namespace orlan::host {
namespace {

using project::Application;
using project::Assignment;
using project::Plan;
using project::ProjectObject;
using project::SummaryInfoArgs;
using project::Task;
using project::pjTimescaleDays;

// A plan of a summary task, two tasks under it and a blank line between them.
std::string WritePlan(const testkit::TemporaryFolder& folder) {
    const ProjectObject holder;
    Application& app = holder.GetApplication();
    app.NewPlan();
    SummaryInfoArgs info;
    info.title = "Web Site";
    info.start = Variant(DateSerial(2024, 3, 4));
    app.SetSummaryInfo(info);
    app.SetResourceField("Name", Variant("Ann"), 1);
    app.SetResourceField("Name", Variant("Bob"), 2);
    app.SetTaskField("Name", Variant("Phase 1"), 1);
    app.SetTaskField("Name", Variant("Design"), 2);
    app.SetTaskField("Name", Variant("Build"), 4);
    const Plan plan = app.ActivePlan();
    Task design = plan.Tasks().Item(2);
    Task build = plan.Tasks().Item(4);
    design.OutlineIndent();
    build.OutlineIndent();
    Assignment ann = design.Assignments().Add(1);
    ann.SetField("Work", Variant(960.0));
    ann.TimeScaleData(Variant(DateSerial(2024, 3, 4)), Variant(DateSerial(2024, 3, 4)), 10, pjTimescaleDays)
        .Item(1)
        .SetValue(Variant(240.0));
    build.Assignments().Add(2, 0.5).SetField("Work", Variant(480.0));
    const std::string file = (folder.Path() / "P0001-Web Site.mpp").string();
    app.SavePlanAs(file);
    app.Quit();
    return file;
}

TEST(PlanCommand, ShowPrintsTheTasksAsAnOutlineTable) {
    const testkit::TemporaryFolder folder("orlan-plan-show");
    const std::string file = WritePlan(folder);
    const Finished finished = RunOrlan({"plan", "show", file});
    EXPECT_EQ(finished.exitCode, 0) << finished.output;
    EXPECT_EQ(finished.output,
              "P0001-Web Site.mpp (Web Site): 2024-03-04 00:00 to 2024-03-06 12:00\n"
              "ID  Name      Start             Finish            Duration  Work  Actual  % Done  Resources\n"
              " 1  Phase 1   2024-03-04 08:00  2024-03-06 12:00      2.5d   24h      4h     17%\n"
              " 2    Design  2024-03-04 08:00  2024-03-06 12:00      2.5d   16h      4h     25%  Ann\n"
              " 3\n"
              " 4    Build   2024-03-04 08:00  2024-03-05 17:00        2d    8h      0h      0%  Bob[50%]\n");
}

// A task whose actual work began before the plan's start date (the plans a
// firm makes for work under way): the header spans every task, as the plan's
// summary task does, and names the plan's own start apart.
TEST(PlanCommand, TheHeaderSpansEveryTaskAndNamesAPlanStartTheyDoNotBeginOn) {
    const struct {
        Date planStart;
        Date actualDay;
        const char* header;
    } cases[] = {
        {DateSerial(2024, 3, 4), DateSerial(2024, 3, 4), "P0002-Fit-out.mpp (Fit-out): 2024-03-04 00:00 to 2024-03-06 12:00\n"},
        {DateSerial(2024, 3, 11), DateSerial(2024, 3, 4),
         "P0002-Fit-out.mpp (Fit-out): 2024-03-04 08:00 to 2024-03-12 12:00; the plan's start date 2024-03-11 00:00\n"},
    };
    for (const auto& c : cases) {
        const testkit::TemporaryFolder folder("orlan-plan-span");
        const std::string file = (folder.Path() / "P0002-Fit-out.mpp").string();
        {
            const ProjectObject holder;
            Application& app = holder.GetApplication();
            app.NewPlan();
            SummaryInfoArgs info;
            info.title = "Fit-out";
            info.start = Variant(c.planStart);
            app.SetSummaryInfo(info);
            app.SetResourceField("Name", Variant("Ann"), 1);
            app.SetTaskField("Name", Variant("Strip"), 1);
            Assignment ann = app.ActivePlan().Tasks().Item(1).Assignments().Add(1);
            ann.SetField("Work", Variant(960.0));
            ann.TimeScaleData(Variant(c.actualDay), Variant(c.actualDay), 10, pjTimescaleDays).Item(1).SetValue(Variant(240.0));
            app.SavePlanAs(file);
            app.Quit();
        }
        const Finished finished = RunOrlan({"plan", "show", file});
        EXPECT_EQ(finished.exitCode, 0) << finished.output;
        EXPECT_EQ(finished.output.substr(0, finished.output.find('\n') + 1), c.header) << finished.output;
    }
}

TEST(PlanCommand, SaveWritesThePlanBackWithEverythingItHeld) {
    const testkit::TemporaryFolder folder("orlan-plan-save");
    // A plan another tool wrote: a link, work done as a total, elements the system has no use for.
    const std::string in = (folder.Path() / "Move.xml").string();
    std::ofstream(in) << R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project">
  <Name>Move.xml</Name><Category>Facilities</Category><StartDate>2024-03-04T08:00:00</StartDate>
  <Tasks>
    <Task><UID>1</UID><ID>1</ID><Name>Pack</Name><Duration>PT16H0M0S</Duration><Work>PT16H0M0S</Work><ActualWork>PT8H0M0S</ActualWork>
      <PercentComplete>50</PercentComplete><Hyperlink>Checklist</Hyperlink></Task>
    <Task><UID>2</UID><ID>2</ID><Name>Move</Name><Duration>PT8H0M0S</Duration>
      <PredecessorLink><PredecessorUID>1</PredecessorUID><Type>1</Type><LinkLag>4800</LinkLag><LagFormat>7</LagFormat></PredecessorLink></Task>
  </Tasks>
</Project>
)";
    const std::string out = (folder.Path() / "Move copy.xml").string();
    const Finished saved = RunOrlan({"plan", "save", in, out});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(saved.output, in + " saved as " + out + "\n");
    EXPECT_THAT(testkit::XmlDifferences(testkit::FileText(in), testkit::FileText(out)),
                ::testing::ElementsAre("Project/Name[0]: 'Move.xml' -> 'Move copy.xml'"))
        << "only the name it was saved under";

    const Finished shown = RunOrlan({"plan", "show", out});
    EXPECT_NE(shown.output.find(" 1  Pack  2024-03-04 08:00  2024-03-05 17:00        2d   16h      8h     50%"), std::string::npos)
        << shown.output;
    EXPECT_NE(shown.output.find(" 2  Move  2024-03-07 08:00  2024-03-07 17:00        1d"), std::string::npos)
        << "a day after its predecessor\n" << shown.output;
}

TEST(PlanCommand, SaveOfAFileThatIsNoPlanFailsAndWritesNothing) {
    const testkit::TemporaryFolder folder("orlan-plan-save");
    const std::string in = (folder.Path() / "notes.xml").string();
    std::ofstream(in) << "<Notes>\n  <Note>no plan</Note>\n</Notes>\n";
    const std::string out = (folder.Path() / "copy.xml").string();
    const Finished failed = RunOrlan({"plan", "save", in, out});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find("The plan file " + in + " cannot be read: it is no plan"), std::string::npos) << failed.output;
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(RunOrlan({"plan", "save", in}).exitCode, 2) << "both files are required";
}

// The planning application reads "\" as a folder separator, and a plan file
// keeps no control character in the paths it records: a path holding either
// is refused before anything is read or written, the character named.
TEST(PlanCommand, APathThePlanningApplicationWouldNotKeepIsRefusedNamingTheCharacter) {
    const testkit::TemporaryFolder folder("orlan-plan-path");
    const std::string plan = WritePlan(folder);
    const std::string backslashed = (folder.Path() / "a\\b.mpp").string();
    std::filesystem::copy_file(plan, backslashed);
    const struct {
        std::vector<std::string> arguments;
        std::string told;
    } cases[] = {
        {{"plan", "show", backslashed}, "the plan file " + backslashed + " holds a backslash (\\)"},
        {{"plan", "save", plan, (folder.Path() / "c\\d.mpp").string()},
         "OUT " + (folder.Path() / "c\\d.mpp").string() + " holds a backslash (\\)"},
        {{"plan", "save", plan, (folder.Path() / "new\nline.mpp").string()}, "holds a line break (U+000A)"},
    };
    for (const auto& c : cases) {
        const Finished refused = RunOrlan(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_NE(refused.output.find(c.told), std::string::npos) << refused.output;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("P0001-Web Site.mpp", "a\\b.mpp")) << "nothing written";
}

TEST(PlanCommand, FileThatIsNoPlanIsReported) {
    const testkit::TemporaryFolder folder("orlan-plan-show");
    const Finished missing = RunOrlan({"plan", "show", (folder.Path() / "none.mpp").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.output, "orlan: the plan file " + (folder.Path() / "none.mpp").string() + " does not exist\n");
    EXPECT_EQ(RunOrlan({"plan", "show"}).exitCode, 2) << "the file is required";
}

}  // namespace
}  // namespace orlan::host
