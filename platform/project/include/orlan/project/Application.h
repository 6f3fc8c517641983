#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/project/CallLog.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// Named arguments of the calendar options call, by parameter position.
struct CalendarOptionsArgs {
    std::optional<long> position1{};               // kept on the plan, nothing more
    std::optional<std::string> defaultStartTime{};  // 2: "08:00 AM"
    std::optional<std::string> defaultEndTime{};    // 3: "05:00 PM"
    std::optional<double> hoursPerDay{};            // 4
    std::optional<double> hoursPerWeek{};           // 5
    std::optional<long> startWeekOn{};              // 7: 1 Sunday to 7 Saturday
    std::optional<double> daysPerMonth{};           // 9
};

// Named arguments of the summary information call, by parameter position.
struct SummaryInfoArgs {
    std::optional<std::string> name{};  // 0: the plan, by its name without extension
    std::optional<std::string> title{}, subject{}, author{}, company{}, manager{}, keywords{}, comments{};  // 1 to 7
    std::optional<Variant> start{}, finish{};  // 8, 9: dates or date texts
    std::optional<long> scheduleFrom{};      // 10: 1 from the start, 0 from the finish
    std::optional<Variant> currentDate{};    // 11
    std::optional<std::string> calendar{};   // 12: a base calendar of the plan
    std::optional<Variant> statusDate{};     // 13: "NA" clears it
    std::optional<long> priority{};          // 14
};

// Named arguments of the consolidation call besides the file list (0), by
// parameter position: kept in the call log only, since what the planning
// application makes of them is its own.
struct ConsolidationArgs {
    std::optional<bool> position1{}, position2{}, position4{};
    std::optional<long> position5{};
};

// An edit of the working time of a range of days, as the calendar edits
// take it: the days as texts (or dates), the working flag, up to five
// shifts from start and finish texts (an empty text is no shift), and the
// flag that gives the days back to the calendar's week.
struct CalendarDaysEdit {
    Variant firstDay{};
    Variant lastDay{};
    std::optional<bool> working{};
    std::array<std::optional<std::string>, 5> shiftStart{};
    std::array<std::optional<std::string>, 5> shiftFinish{};
    std::optional<bool> setDefault{};
};

// Pool options of opening a plan: the pool of a sharer opens read-only (1),
// read-write (2), or not at all (4); a pool itself opens read-only with 1.
enum PoolOption { pjPoolReadOnly = 1, pjPoolReadWrite = 2, pjDoNotOpenPool = 4 };

// The planning application: one per process, running while a project object
// holds it, a plan is open or the user started it. Its operations work on
// the active plan unless they name another. Every call can be rejected while
// the application is busy (error 0x80010001); tests make it so.
class Application {
public:
    static Application& Instance();

    bool Running() const;
    // The user starts the application: it then keeps running when the last
    // project object goes.
    void StartByUser();
    // Ends the application: every plan closes without saving.
    void Quit();
    std::string Version() const;  // "14.0"

    // The main window exists while the application runs; what is sent to it,
    // and the Enter key that answers a busy application, go to the call log.
    bool MainWindowExists() const;
    void SendMainWindowMessage(unsigned message);
    void PressEnter();

    // Switches that the plan handling sets (calls 5081, 5157, 5006).
    void SetAutomationOption(long value);
    void SetFileDisplay(bool on);
    void SetPlanDisplay(bool on);
    bool FileDisplay() const;
    bool PlanDisplay() const;

    // Open plans (5000 and 5002). ActivePlan raises NotAvailable when none is open.
    int OpenPlanCount() const;
    Plan OpenPlanAt(int index) const;  // 1 to OpenPlanCount, in the order they were opened
    Plan ActivePlan() const;

    // Files (102, 101, 124, 5107, 106, 107, 5008, 103). Paths may use "\";
    // the format names are kept in the call log only: every plan file is XML.
    void OpenPlan(const std::string& path, const std::string& format = "", std::optional<long> poolOption = std::nullopt,
                  bool readOnly = false);
    void NewPlan(const std::optional<std::string>& templatePath = std::nullopt);
    // Opens the listed plans ("(R/O)" after a path is read-only) as one new,
    // read-only plan with a summary task for each.
    void ConsolidatePlans(const std::string& fileList, const ConsolidationArgs& args = {});
    std::string ListSeparator() const;
    void SavePlan();
    void SavePlanAs(const std::string& path, const std::string& format = "");
    // 0 closes without saving, 1 saves first when the plan has changes.
    void ClosePlan(long save);
    void CloseAllPlans(long save);

    // Options (642, 644, 646, 650, 606, 914): kept on the active plan.
    void SetPlanOption(int call, int position, const Variant& value);
    void SetCalendarOptions(const CalendarOptionsArgs& args);  // 649
    void SetSummaryInfo(const SummaryInfoArgs& args);          // 601
    void SetCustomFieldTitle(long fieldID, const std::string& title);  // 2378

    // Resource sharing (105, 2083). The pool is named as an open plan.
    void SetResourceSharing(bool share, const std::optional<std::string>& poolName = std::nullopt,
                            std::optional<bool> poolTakesPrecedence = std::nullopt);
    void BreakSharerLink(long kind, const std::string& sharerPath);

    // Views (302, 903, 301, 501, 511). The choosers ask the user through the
    // user interface layer; a cancelled choice changes nothing.
    void ApplyView(const std::string& name, bool singlePane = false);
    void SortPlan(const std::string& key, bool ascending, bool renumber = false);
    void ChooseView();
    void ChooseFilter();
    void ChooseGroup();

    // Calendars and fields of the active plan.
    void CreateBaseCalendar(const std::string& name);
    void DeleteBaseCalendar(const std::string& name);
    void ResetBaseCalendar(const std::string& name);
    void EditBaseCalendarDays(const std::string& calendar, const CalendarDaysEdit& edit);
    // The plan is named without or with its extension.
    void EditResourceCalendarDays(const std::string& plan, const std::string& resource, const CalendarDaysEdit& edit);
    void ResetResourceCalendar(const std::string& plan, const std::string& resource, const std::string& baseCalendar);
    // Setting "Name" on an ID that no item has creates the item there.
    void SetTaskField(const std::string& field, const Variant& value, long taskID);
    void SetResourceField(const std::string& field, const Variant& value, long resourceID);
    // Works out the schedule (it is always current; the call is for callers that ask).
    void CalculateProject();

    // The add-in slot: a handler per plan opened or created.
    void SetAddIn(std::shared_ptr<AddIn> addIn);

    // For tests: the calls made, and calls rejected as if busy.
    std::vector<CallRecord> CallLog() const;
    void ClearCallLog();
    void SetCallLogging(bool on);
    // The next n calls, whatever they are, or the next n calls of one
    // operation once `after` calls of it have gone through.
    void RejectNextCalls(int n);
    void RejectCalls(const std::string& operation, int n, int after = 0);

private:
    Application() = default;
};

// A project object, through which callers reach the application: creating
// one starts the application when it is not running; the application ends
// when the last one goes, unless a plan with changes is open or the user
// started it.
class ProjectObject {
public:
    ProjectObject();
    ~ProjectObject();
    ProjectObject(const ProjectObject& other);
    ProjectObject& operator=(const ProjectObject& other);

    Application& GetApplication() const { return Application::Instance(); }

    // Attaches to the running application; none when it is not running.
    static std::optional<ProjectObject> Running();

private:
    struct AttachTag {};
    explicit ProjectObject(AttachTag);
    bool held_ = false;
};

}  // namespace orlan::project
