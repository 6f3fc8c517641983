// The plan files of tests/corpus, written by hand from the layout's
// elements: saved unchanged they come back the same document; with every
// item edited only the edits differ; and the stand-in reads them as they
// say (dates worked out through their links and calendars, progress held as
// totals, rates written either way).
#include <algorithm>
#include <filesystem>
#include <regex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "ProjectTest.h"
#include "orlan/testkit/XmlDocuments.h"
#include "xml/XmlValues.h"

namespace orlan::project::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::IsEmpty;
using testkit::CanonicalXml;
using testkit::FileText;
using testkit::XmlDifferences;

// Directory iteration has no fixed order, so the paths are sorted to make runs and their failures
// comparable. Subfolders are not entered.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(ORLAN_PLAN_CORPUS))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Writes a date the way the plan files do, so it can be compared with their text. A value that is
// no date keeps its own text and shows up as a plain mismatch.
std::string XmlDate(const Variant& value) { return value.IsDate() ? xml::FormatDateTime(value.AsDate()) : Text(value); }

// Compares plan files with what the application writes back. SaveCopy ends by closing the plan, so
// handles into it must not be used afterwards, and what a test still needs has to be read first or
// taken from the saved text.
class PlanCorpusTest : public ProjectTest {
protected:
    // Saves the open plan under its own file name in the test's folder and answers what was written.
    std::string SaveCopy(const fs::path& file) {
        // The same file name in another folder leaves the corpus file untouched and keeps the
        // plan's own name, which is written in the document, from counting as a difference.
        App().SavePlanAs(PathOf(file.filename().string()));
        App().ClosePlan(0);
        return FileText(PathOf(file.filename().string()));
    }

    // The differences that say no more than that the plan was saved again.
    static std::vector<std::string> BeyondTheSave(const std::vector<std::string>& differences) {
        // The path is looked for anywhere in the text, so a changed LastSaved and an added one,
        // "+Project/LastSaved[0]", are both dropped.
        std::vector<std::string> rest;
        for (const std::string& d : differences)
            if (d.find("Project/LastSaved") == std::string::npos) rest.push_back(d);
        return rest;
    }
};

TEST_F(PlanCorpusTest, EveryFileSavedUnchangedIsTheSameDocument) {
    // Without this an empty or wrong corpus folder would let the loop pass with nothing compared.
    ASSERT_GE(CorpusFiles().size(), 5u);
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        App().OpenPlan(file.string());
        const std::string original = FileText(file);
        const std::string saved = SaveCopy(file);
        // EXPECT_TRUE keeps two whole documents out of the failure message, which lists the
        // differences instead. The byte comparison after it is stricter and holds because a plan
        // without changes gets no new LastSaved.
        EXPECT_TRUE(CanonicalXml(saved) == CanonicalXml(original)) << ::testing::PrintToString(XmlDifferences(original, saved));
        EXPECT_TRUE(saved == original) << "not even the white space between the elements differs";
    }
}

// A change that changes nothing makes every item be compared with how it was
// read: each must come out as it went in.
TEST_F(PlanCorpusTest, EveryItemComparedWithHowItWasReadComesBackAsItWas) {
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        App().OpenPlan(file.string());
        Task first = App().ActivePlan().Tasks().Item(1);
        // Setting the name to itself still marks the plan as changed, which forces the comparison
        // of items on saving. The first line of each corpus file must be a task, since reading the
        // name of a blank line raises.
        first.SetName(first.Name());
        EXPECT_FALSE(App().ActivePlan().Saved());
        EXPECT_THAT(BeyondTheSave(XmlDifferences(FileText(file), SaveCopy(file))), IsEmpty());
    }
}

TEST_F(PlanCorpusTest, WithEveryItemEditedOnlyTheEditsDiffer) {
    // The first alternative allows a Notes element on a task, resource or assignment, either added
    // (leading +) or changed to 'Edited'. The second allows what the calendar edit adds: one
    // Exception for 31 December 2049, or the whole Exceptions element where the calendar had none.
    const std::regex edit(
        R"(^\+?Project/(Tasks\[0\]/Task|Resources\[0\]/Resource|Assignments\[0\]/Assignment)\[\d+\]/Notes\[0\](: '.*' -> 'Edited')?$|)"
        R"(^\+Project/Calendars\[0\]/Calendar\[\d+\]/Exceptions\[0\](/Exception\[2049-12-31T00:00:00\])?$)");
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        App().OpenPlan(file.string());
        Plan plan = App().ActivePlan();
        int items = 0;
        for (int i = 1; i <= plan.Tasks().Count(); ++i) {
            Task task = plan.Tasks().Item(i);
            // A blank line has no object to edit, so it is not counted either.
            if (task.IsNothing()) continue;
            task.SetField("Notes", Variant("Edited"));
            ++items;
            // The loop header counts the assignments along with the index. Three tasks, two
            // assignments and two resources, for example, make items 7.
            for (int a = 1; a <= task.Assignments().Count(); ++a, ++items) task.Assignments().Item(a).SetField("Notes", Variant("Edited"));
        }
        for (int i = 1; i <= plan.Resources().Count(); ++i, ++items) plan.Resources().Item(i).SetField("Notes", Variant("Edited"));
        CalendarDaysEdit lastDay;
        lastDay.firstDay = Variant(Day(2049, 12, 31));
        lastDay.lastDay = Variant(Day(2049, 12, 31));
        lastDay.working = false;
        for (int i = 1; i <= plan.BaseCalendars().Count(); ++i) App().EditBaseCalendarDays(plan.BaseCalendars().Item(i).Name(), lastDay);

        // The pattern catches differences that should not be there, and this count catches edits
        // that were lost: one Notes difference is due per edited item. It also means that no
        // corpus item may already have the note "Edited", since that would give no difference.
        int notes = 0;
        for (const std::string& difference : BeyondTheSave(XmlDifferences(FileText(file), SaveCopy(file)))) {
            EXPECT_TRUE(std::regex_match(difference, edit)) << difference;
            notes += difference.find("/Notes") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(notes, items);
    }
}

// The dates, percentages and work the files write are the ones the stand-in
// works out from them: links of each kind with their lags, calendars and
// their exceptions, work done written as totals, by day or by week.
TEST_F(PlanCorpusTest, TheStandInSchedulesEveryItemWhereTheFileSaysItIs) {
    for (const fs::path& file : CorpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        // The file is parsed here a second time, apart from the application, so the expected
        // values do not come from the code under test.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str()));
        const pugi::xml_node project = doc.child("Project");
        App().OpenPlan(file.string());
        const Plan plan = App().ActivePlan();
        for (pugi::xml_node node : project.child("Tasks").children("Task")) {
            const int id = node.child("ID").text().as_int();
            // ID 0 is the plan's own summary task, which is not among Tasks(), where lines count
            // from 1. Entries marked IsNull are blank lines without an object.
            if (id == 0 || node.child("IsNull").text().as_bool()) continue;
            const Task task = plan.Tasks().Item(id);
            SCOPED_TRACE(task.Name());
            EXPECT_EQ(XmlDate(task.Start()), node.child_value("Start"));
            EXPECT_EQ(XmlDate(task.Finish()), node.child_value("Finish"));
            EXPECT_EQ(task.PercentComplete(), node.child("PercentComplete").text().as_double());
            // Compared just where the file writes it. Start and Finish have no such condition: an
            // absent element reads as an empty string and fails, so each task in the corpus has to
            // state them.
            if (node.child("ActualWork")) {
                EXPECT_EQ(xml::FormatDuration(task.ActualWork()), node.child_value("ActualWork"));
            }
        }
        for (pugi::xml_node node : project.child("Assignments").children("Assignment")) {
            if (node.child("ResourceUID").text().as_int() < 0) continue;
            // TaskUID and UID are unique IDs, not line numbers, so the lookups go through UniqueID
            // and not Item as for the tasks above. Entries with a negative ResourceUID have been
            // skipped by now.
            const Assignment a = plan.Tasks().UniqueID(node.child("TaskUID").text().as_int()).Assignments().UniqueID(
                node.child("UID").text().as_int());
            SCOPED_TRACE("assignment " + std::string(node.child_value("UID")));
            EXPECT_EQ(XmlDate(a.Start()), node.child_value("Start"));
            EXPECT_EQ(XmlDate(a.Finish()), node.child_value("Finish"));
            EXPECT_EQ(xml::FormatDuration(a.Work()), node.child_value("Work"));
            if (node.child("ActualWork")) {
                EXPECT_EQ(xml::FormatDuration(a.ActualWork()), node.child_value("ActualWork"));
            }
        }
        EXPECT_EQ(XmlDate(plan.FinishDate()), project.child_value("FinishDate"));
        App().ClosePlan(0);
    }
}

TEST_F(PlanCorpusTest, APlanMadeFromATemplateKeepsWhatTheTemplateHeld) {
    const fs::path file = fs::path(ORLAN_PLAN_CORPUS) / "fields.xml";
    // The template is a copy under the .mpt extension, made in the test's folder so that the
    // corpus file stays as it is.
    fs::copy_file(file, PathOf("Onboarding.mpt"));
    App().NewPlan(PathOf("Onboarding.mpt"));
    App().SavePlanAs(PathOf("P0042-Acme.mpp"));
    std::vector<std::string> differences;
    // Values such as the creation time change from run to run, so everything from ": " on is cut
    // and the paths alone are compared. The colon in "orlan:Plan" has no space after it and
    // survives; a difference without a value is kept whole.
    for (const std::string& d : XmlDifferences(FileText(file), FileText(PathOf("P0042-Acme.mpp"))))
        differences.push_back(d.substr(0, d.find(": ")));
    EXPECT_THAT(differences, ::testing::UnorderedElementsAre("Project/Name[0]", "+Project/CreationDate[0]", "+Project/LastSaved[0]",
                                                              "+Project/orlan:Plan[0]"))
        << "the plan's own name, creation and save, and the template it came from";
}

TEST_F(PlanCorpusTest, ProgressHeldAsTotalsIsWorkDoneAndStaysSoWhenSaved) {
    const fs::path file = fs::path(ORLAN_PLAN_CORPUS) / "progress.xml";
    App().OpenPlan(file.string());
    Task design = App().ActivePlan().Tasks().Item(1);
    EXPECT_EQ(design.PercentComplete(), 50);
    // Half of the 960 minutes are done and 480 remain. If the totals were not taken as work done,
    // the full 960 would still be open.
    EXPECT_EQ(design.RemainingWork(), 8 * 60) << "not the whole work again";
    const Assignment ann = design.Assignments().Item(1);
    EXPECT_EQ(Text(ann.ActualStart()), "2024-03-04 08:00:00");
    EXPECT_EQ(Text(ann.TimeScaleData(Variant(Day(2024, 3, 4)), Variant(Day(2024, 3, 4)), 10, pjTimescaleDays).Item(1).Value()),
              "480")
        << "the total is the work of its first day";
    // A task whose progress is a percentage alone has that share of its work done.
    EXPECT_EQ(App().ActivePlan().Tasks().Item(5).ActualWork(), 8 * 60);

    // Saved after a change elsewhere, the progress is still there as it was written.
    App().ActivePlan().Tasks().Item(3).SetField("Notes", Variant("Later"));
    // The change was made to another task, so the only differences allowed are its note and the
    // save time. Progress rewritten in another form, by day for example, would fail here.
    const std::string saved = SaveCopy(file);
    for (const std::string& d : XmlDifferences(FileText(file), saved))
        EXPECT_THAT(d, ::testing::AnyOf(::testing::HasSubstr("LastSaved"), ::testing::HasSubstr("Task[3]/Notes"))) << d;
}

TEST_F(PlanCorpusTest, RatesReadFromTheResourceAndFromItsTablesPriceTheWork) {
    App().OpenPlan((fs::path(ORLAN_PLAN_CORPUS) / "rates.xml").string());
    const Plan plan = App().ActivePlan();
    Resource ida = plan.Resources().Item(1);
    EXPECT_EQ(Text(ida.GetField("Standard Rate")), "$60.00/h") << "written on the resource alone";
    EXPECT_EQ(Text(ida.GetField("Overtime Rate")), "$90.00/h");
    EXPECT_EQ(ida.GetField("Cost Per Use").AsDouble(), 15);
    Resource jon = plan.Resources().Item(2);
    ASSERT_EQ(jon.CostRateTables().Item("A").PayRates().Count(), 2);
    EXPECT_EQ(Text(jon.CostRateTables().Item("A").PayRates().Item(2).EffectiveDate()), "2024-04-01 00:00:00");
    EXPECT_EQ(jon.CostRateTables().Item("B").PayRates().Item(1).StandardRate(), "$400.00/d");
    // Ida's 16 hours at $60 come to 960. Jon's come to 400 + 400 + 440 = 1240, the last 8 hours
    // priced at the $55 that applies from the effective date checked above.
    EXPECT_EQ(ida.Cost(), 16 * 60.0);
    EXPECT_EQ(jon.Cost(), 8 * 50 + 8 * 50 + 8 * 55.0) << "the dated rate from 1 April";
}

TEST_F(PlanCorpusTest, CalendarsWorkAsTheirExceptionsSayAndAnEditKeepsTheNamesOfTheDaysItLeft) {
    const fs::path file = fs::path(ORLAN_PLAN_CORPUS) / "calendars.xml";
    App().OpenPlan(file.string());
    const Plan plan = App().ActivePlan();
    const BaseCalendar standard = plan.BaseCalendars().Item("Standard");
    const auto minutes = [&](const BaseCalendar& calendar, Date day) {
        return calendar.Period(Variant(day), Variant(day)).WorkingMinutes();
    };
    struct Case {
        Date day;
        double minutes;
        const char* why;
    };
    // Each recurring exception is tried on a day it covers and on one it does not. New Year's Day
    // has its last occurrence in 2026, so 1 January 2027, a Friday, is an ordinary 480 minutes.
    // The Stocktake falls on 5 and 19 April and 3 May, which leaves 26 April free.
    const Case cases[] = {
        {Day(2024, 3, 29), 0, "Good Friday"},          {Day(2025, 1, 1), 0, "New Year's Day, yearly"},
        {Day(2027, 1, 1), 480, "past its occurrences"}, {Day(2024, 4, 5), 240, "Stocktake, every other Friday"},
        {Day(2024, 4, 12), 0, "Shutdown"},             {Day(2024, 4, 26), 480, "the Friday between"},
        {Day(2024, 6, 3), 0, "Team day, the first Monday"}, {Day(2024, 6, 10), 480, "the second Monday"},
    };
    for (const Case& c : cases) EXPECT_EQ(minutes(standard, c.day), c.minutes) << c.why;
    EXPECT_EQ(minutes(plan.BaseCalendars().Item("Night shift"), Day(2024, 4, 15)), 0) << "an exception of the older form";
    EXPECT_EQ(minutes(plan.BaseCalendars().Item("Night shift"), Day(2024, 4, 16)), 240);

    // A working day in the middle of the shutdown: the days it left keep their name.
    CalendarDaysEdit edit;
    // 10 April lies inside the Shutdown of 8 to 12 April, which must become 8-9 and 11-12 April
    // around it. The edit gives no shifts and no name, hence the entry below that begins with a
    // blank.
    edit.firstDay = Variant(Day(2024, 4, 10));
    edit.lastDay = Variant(Day(2024, 4, 10));
    edit.working = true;
    App().EditBaseCalendarDays("Standard", edit);
    const std::string saved = SaveCopy(file);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(saved.c_str()));
    std::vector<std::string> exceptions;
    // child("Calendar") takes the first calendar in the file, which has to be Standard, the one
    // edited. The expected list keeps the file's order and not the order of dates: New Year's Day
    // stays after Easter Monday, and the parts of the Shutdown stand together at its old place.
    for (pugi::xml_node e : doc.child("Project").child("Calendars").child("Calendar").child("Exceptions").children("Exception"))
        exceptions.push_back(std::string(e.child_value("Name")) + " " + std::string(e.child("TimePeriod").child_value("FromDate")).substr(0, 10) +
                             ".." + std::string(e.child("TimePeriod").child_value("ToDate")).substr(0, 10));
    EXPECT_THAT(exceptions, ::testing::ElementsAre("Good Friday 2024-03-29..2024-03-29", "Easter Monday 2024-04-01..2024-04-01",
                                                   "New Year's Day 2024-01-01..2026-01-01", "Stocktake 2024-04-05..2024-05-03",
                                                   "Team day 2024-05-01..2024-07-31", "Shutdown 2024-04-08..2024-04-09",
                                                   " 2024-04-10..2024-04-10", "Shutdown 2024-04-11..2024-04-12"));
}

TEST_F(PlanCorpusTest, TasksFollowTheirLinksWhenAPredecessorMoves) {
    const fs::path file = fs::path(ORLAN_PLAN_CORPUS) / "links.xml";
    App().OpenPlan(file.string());
    const Plan plan = App().ActivePlan();
    plan.Tasks().Item(2).SetField("Duration", Variant("3d"));  // the survey takes a day longer
    struct Case {
        int id;
        const char* start;
        const char* finish;
        const char* why;
    };
    // The survey now runs from Monday 4 to Wednesday 6 March. One working day of lag uses up
    // Thursday, so task 3 starts on Friday the 8th. For task 9 the lag is a share of the
    // predecessor's length: half of five days is 2.5, which from the evening of 8 March leads to
    // 13 March at 13:00.
    const Case cases[] = {
        {3, "2024-03-08 08:00:00", "2024-03-08 17:00:00", "finish-to-start a day after the survey"},
        {4, "2024-03-04 13:00:00", "2024-03-07 12:00:00", "start-to-start: the survey's start did not move"},
        {6, "2024-03-07 13:00:00", "2024-03-08 12:00:00", "start-to-finish from the seating plan"},
        {9, "2024-03-13 13:00:00", "2024-03-14 12:00:00", "half the summary's five days after its finish"},
        {11, "2024-03-12 08:00:00", "2024-03-12 17:00:00", "after the summary's predecessor"},
    };
    for (const Case& c : cases) {
        const Task task = plan.Tasks().Item(c.id);
        EXPECT_EQ(Text(task.Start()), c.start) << c.why;
        EXPECT_EQ(Text(task.Finish()), c.finish) << c.why;
    }
    // The plan's own summary task takes the plan's new finish.
    pugi::xml_document doc;
    // SaveCopy closes the plan, so the plan handle is of no use from here on and the remaining
    // checks read the saved document.
    ASSERT_TRUE(doc.load_string(SaveCopy(file).c_str()));
    const pugi::xml_node planTask = doc.child("Project").child("Tasks").child("Task");
    EXPECT_STREQ(planTask.child_value("ID"), "0");
    EXPECT_STREQ(planTask.child_value("Finish"), "2024-03-14T12:00:00");
    // From 4 March 08:00 to 14 March 12:00 there are eight full working days and one morning: 8 *
    // 8 + 4 = 68 hours.
    EXPECT_STREQ(planTask.child_value("Duration"), "PT68H0M0S");
    EXPECT_STREQ(planTask.child_value("Critical"), "1") << "what the stand-in does not work out stays";
    EXPECT_STREQ(doc.child("Project").child_value("FinishDate"), "2024-03-14T12:00:00");
}

}  // namespace
}  // namespace orlan::project::testing
