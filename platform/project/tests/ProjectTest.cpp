#include "ProjectTest.h"

#include <fmt/core.h>

#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"

namespace orlan::project::testing {

ProjectTest::ProjectTest() {
    Application& app = Application::Instance();
    app.Quit();
    app.SetAddIn(nullptr);
    app.RejectNextCalls(0);
    app.SetCallLogging(true);
    app.ClearCallLog();
    projectObject_ = std::make_unique<ProjectObject>();
}

ProjectTest::~ProjectTest() {
    projectObject_.reset();
    Application::Instance().Quit();
    Application::Instance().SetAddIn(nullptr);
}

Date Day(int year, int month, int day, int hour, int minute) {
    return Date(DateSerial(year, month, day).Serial() + (hour * 60 + minute) / 1440.0);
}

std::string Text(const Variant& value) {
    if (value.IsEmpty()) return "(empty)";
    if (value.IsDate()) return IsoDateTime(value.AsDate());
    if (value.IsNumber() && !value.IsBoolean()) return fmt::format("{:.6g}", CDbl(value));
    return CStr(value);
}

namespace {

constexpr int kTaskSeries[] = {0, 1, 6, 485, 484, 591, 590};
constexpr int kAssignmentSeries[] = {8, 10, 16, 32, 289, 290, 370, 371};
constexpr int kResourceSeries[] = {15, 17, 342, 343, 432, 433};
constexpr long kCustomFields[] = {188743972, 188743997, 188744002, 205521091, 205521121};

void DumpSeries(std::string& out, const std::string& owner, const TimeScaledValues& values) {
    for (int i = 1; i <= values.Count(); ++i) {
        const TimeScaledValue period = values.Item(i);
        const Variant v = period.Value();
        if (!v.IsEmpty()) out += fmt::format("    {} {} = {}\n", owner, IsoDate(period.StartDate()), Text(v));
    }
}

void DumpBaselines(std::string& out, const std::function<Variant(const std::string&)>& field) {
    for (int n = 0; n <= 10; ++n) {
        const std::string prefix = n == 0 ? "Baseline" : "Baseline" + std::to_string(n);
        const Variant work = field(prefix + " Work");
        const Variant cost = field(prefix + " Cost");
        if (CDbl(work) != 0 || CDbl(cost) != 0) out += fmt::format("    {}: {} {}\n", prefix, Text(work), Text(cost));
    }
}

}  // namespace

std::string DumpPlan(Plan plan, Date firstDay, Date lastDay) {
    std::string out;
    out += fmt::format("plan {} title={} template={} start={} finish={} current={} status={} fromStart={} priority={} pool={}\n",
                       plan.Name(), plan.Title(), plan.TemplateName(), Text(plan.StartDate()), Text(plan.FinishDate()),
                       Text(plan.CurrentDate()), Text(plan.StatusDate()), plan.ScheduleFromStart(), plan.Priority(),
                       plan.PoolAttachment());
    out += "calendar " + plan.ProjectCalendar().Name() + "\n";
    for (long id : kCustomFields)
        if (!plan.CustomFieldTitle(id).empty()) out += fmt::format("title {} = {}\n", id, plan.CustomFieldTitle(id));
    for (int call : {642, 644, 646, 649, 650, 914})
        for (int position = 0; position <= 20; ++position)
            if (const Variant v = plan.OptionValue(call, position); !v.IsEmpty())
                out += fmt::format("option {}/{} = {} ({})\n", call, position, Text(v), TypeName(v));

    const CalendarList calendars = plan.BaseCalendars();
    for (int c = 1; c <= calendars.Count(); ++c) {
        const BaseCalendar calendar = calendars.Item(c);
        out += "base calendar " + calendar.Name() + "\n";
        for (int d = 1; d <= 7; ++d) {
            const CalendarWeekDay day = calendar.WeekDay(d);
            out += fmt::format("  weekday {} working={}", d, day.Working());
            for (int s = 1; s <= 5; ++s)
                out += " " + Text(day.Shift(s).Start()) + "-" + Text(day.Shift(s).Finish());
            out += "\n";
        }
        for (Date d = firstDay; d <= lastDay; d = Date(d.Serial() + 1)) {
            const CalendarPeriod period = calendar.Period(Variant(d), Variant(d));
            out += fmt::format("  {} {} {}-{} {}-{}\n", IsoDate(d), period.Working(), Text(period.ShiftStart(1)),
                               Text(period.ShiftFinish(1)), Text(period.ShiftStart(2)), Text(period.ShiftFinish(2)));
        }
    }

    const ResourceList resources = plan.Resources();
    for (int i = 1; i <= resources.Count(); ++i) {
        const Resource r = resources.Item(i);
        if (r.IsNothing()) {
            out += fmt::format("resource line {} blank\n", i);
            continue;
        }
        out += fmt::format("resource {} uid={} name={} base={} email={} group={} code={} max={} work={} cost={}\n", r.ID(),
                           r.UniqueID(), r.Name(), r.BaseCalendar(), r.EmailAddress(), Text(r.GetField("Group")),
                           Text(r.GetField("Code")), Text(r.GetField("Max Units")), r.Work(), r.Cost());
        for (long id : kCustomFields)
            if (const Variant v = r.GetField(id); !v.IsEmpty()) out += fmt::format("    custom {} = {} ({})\n", id, Text(v), TypeName(v));
        DumpBaselines(out, [&](const std::string& f) { return r.GetField(f); });
        const CostRateTableList tables = r.CostRateTables();
        for (int t = 1; t <= tables.Count(); ++t) {
            const PayRateList rates = tables.Item(t).PayRates();
            for (int p = 1; p <= rates.Count(); ++p) {
                const PayRate rate = rates.Item(p);
                out += fmt::format("    rate {} {} {} {} {}\n", tables.Item(t).Name(), Text(rate.EffectiveDate()),
                                   rate.StandardRate(), rate.OvertimeRate(), rate.CostPerUse());
            }
        }
        for (Date d = firstDay; d <= lastDay; d = Date(d.Serial() + 1)) {
            const CalendarPeriod period = r.Calendar().Period(Variant(d), Variant(d));
            out += fmt::format("    {} {} {} {}-{}\n", IsoDate(d), period.Working(), period.WorkingMinutes(),
                               Text(period.ShiftStart(1)), Text(period.ShiftFinish(1)));
        }
        for (int code : kResourceSeries)
            DumpSeries(out, "series " + std::to_string(code), r.TimeScaleData(Variant(firstDay), Variant(lastDay), code, pjTimescaleDays));
    }

    const TaskList tasks = plan.Tasks();
    for (int i = 1; i <= tasks.Count(); ++i) {
        const Task t = tasks.Item(i);
        if (t.IsNothing()) {
            out += fmt::format("task line {} blank\n", i);
            continue;
        }
        out += fmt::format(
            "task {} uid={} name={} level={} summary={} start={} finish={} duration={} work={} actual={} remaining={} "
            "complete={} cost={} constraint={} {} priority={} type={} estimated={} notes={} deadline={} calendar={}\n",
            t.ID(), t.UniqueID(), t.Name(), t.OutlineLevel(), t.Summary(), Text(t.Start()), Text(t.Finish()), t.Duration(),
            t.Work(), t.ActualWork(), t.RemainingWork(), t.PercentComplete(), t.Cost(), t.ConstraintType(),
            Text(t.ConstraintDate()), t.Priority(), t.Type(), t.Estimated(), t.Notes(), Text(t.Deadline()), t.CalendarName());
        for (long id : kCustomFields)
            if (const Variant v = t.GetField(id); !v.IsEmpty()) out += fmt::format("    custom {} = {} ({})\n", id, Text(v), TypeName(v));
        DumpBaselines(out, [&](const std::string& f) { return t.GetField(f); });
        for (int code : kTaskSeries)
            DumpSeries(out, "series " + std::to_string(code), t.TimeScaleData(Variant(firstDay), Variant(lastDay), code, pjTimescaleDays));
        const AssignmentList assignments = t.Assignments();
        for (int a = 1; a <= assignments.Count(); ++a) {
            const Assignment asg = assignments.Item(a);
            out += fmt::format("  assignment uid={} resource={} units={} start={} finish={} work={} actual={} remaining={} "
                               "cost={} actualStart={} actualFinish={}\n",
                               asg.UniqueID(), asg.ResourceName(), asg.Units(), Text(asg.Start()), Text(asg.Finish()),
                               asg.Work(), asg.ActualWork(), asg.RemainingWork(), asg.Cost(), Text(asg.ActualStart()),
                               Text(asg.ActualFinish()));
            DumpBaselines(out, [&](const std::string& f) { return asg.GetField(f); });
            for (int code : kAssignmentSeries)
                DumpSeries(out, "series " + std::to_string(code),
                           asg.TimeScaleData(Variant(firstDay), Variant(lastDay), code, pjTimescaleDays));
        }
    }
    return out;
}

void RecordingEvents::NewProject(Plan pj) { heard.push_back("NewProject " + pj.Name()); }

void RecordingEvents::ProjectBeforeSave2(Plan pj, bool saveAsUi, EventInfo& info) {
    heard.push_back(fmt::format("BeforeSave {} {}", pj.Name(), saveAsUi));
    info.Cancel = cancelSave;
}

void RecordingEvents::ProjectAfterSave() { heard.push_back("AfterSave"); }

void RecordingEvents::ProjectBeforeClose2(Plan pj, EventInfo& info) {
    heard.push_back("BeforeClose " + pj.Name());
    info.Cancel = cancelClose;
}

void RecordingEvents::ProjectTaskNew(Plan pj, long id) { heard.push_back(fmt::format("TaskNew {} {}", pj.Name(), id)); }

void RecordingEvents::ProjectResourceNew(Plan pj, long id) { heard.push_back(fmt::format("ResourceNew {} {}", pj.Name(), id)); }

void RecordingEvents::ProjectAssignmentNew(Plan pj, long id) {
    heard.push_back(fmt::format("AssignmentNew {} {}", pj.Name(), id));
}

void RecordingEvents::ProjectBeforeTaskChange2(Task tsk, const std::string& field, const Variant& newVal, EventInfo& info) {
    heard.push_back(fmt::format("BeforeTaskChange {} {} {}", tsk.Name(), field, Text(newVal)));
    info.Cancel = cancelChange;
}

void RecordingEvents::ProjectBeforeTaskDelete2(Task tsk, EventInfo& info) { heard.push_back("BeforeTaskDelete " + tsk.Name()); }

std::shared_ptr<PlanEvents> RecordingAddIn::PlanOpened(Plan pj) {
    opened.push_back(pj.Name());
    auto handler = std::make_shared<RecordingEvents>();
    handlers.push_back(handler);
    return handler;
}

}  // namespace orlan::project::testing
