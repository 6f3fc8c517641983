#include <cmath>
#include <filesystem>
#include <optional>

#include "AppState.h"
#include "PlanAccess.h"
#include "Sharing.h"
#include "orlan/project/Application.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Text.h"
#include "xml/PlanOrigin.h"
#include "xml/PlanXml.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::OpenPlan;
using detail::State;

namespace {

bool IsTemplateFile(const std::string& path, const std::string& format) {
    return EqualsNoCase(std::filesystem::path(path).extension().string(), ".mpt") || ContainsNoCase(format, "mpt");
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A character no file name of the platforms the plans come from can hold.
constexpr const char* kListSeparator = "|";

std::shared_ptr<OpenPlan> OpenFile(model::PlanData data, const std::string& path, const std::string& format,
                                   bool readOnly) {
    data.path = path;
    data.name = FileName(path);
    data.readOnly = readOnly;
    if (IsTemplateFile(path, format)) data.templateName = data.name;
    data.changed = false;
    return detail::AddPlan(State(), std::move(data), false);
}

// A sharer opened with its pool brings the pool in too, and takes the pool's
// resources; a pool is opened read-only or for writing by the pool option.
void OpenWithPoolOption(const std::string& path, const std::string& format, long poolOption, bool readOnly) {
    model::PlanData data = xml::LoadPlanFile(path);
    const bool isPool = !data.sharers.empty();
    if (isPool) {
        OpenFile(std::move(data), path, format, readOnly || poolOption == pjPoolReadOnly);
        return;
    }
    if (data.poolPath.empty() || poolOption == pjDoNotOpenPool) {
        OpenFile(std::move(data), path, format, readOnly);
        return;
    }
    std::shared_ptr<OpenPlan> pool = detail::FindOpenPlanByPath(data.poolPath);
    const std::shared_ptr<OpenPlan> before = State().active;
    const bool poolOpened = !pool;
    if (poolOpened) pool = OpenFile(xml::LoadPlanFile(data.poolPath), data.poolPath, "", poolOption == pjPoolReadOnly);
    try {
        const std::shared_ptr<OpenPlan> sharer = OpenFile(std::move(data), path, format, readOnly);
        detail::ShareResources(pool->data, sharer->data, true);
    } catch (...) {
        // The pool opened for the sharer goes with it.
        if (poolOpened) detail::DiscardPlan(State(), pool, before);
        throw;
    }
}

void WritePlan(const std::shared_ptr<OpenPlan>& plan, const std::string& path, bool saveAsUi) {
    if (plan->handler) {
        EventInfo info;
        plan->handler->ProjectBeforeSave2(Plan(plan), saveAsUi, info);
        if (info.Cancel) detail::RaiseCancelled("save");
    }
    model::PlanData& data = plan->data;
    // A sharer's resources reach its pool when both are open; a failed save
    // takes that back.
    const std::shared_ptr<OpenPlan> pool = data.poolPath.empty() ? nullptr : detail::FindOpenPlanByPath(data.poolPath);
    std::optional<detail::SharedState> poolBefore, sharerBefore;
    if (pool) {
        poolBefore = detail::CaptureShared(pool->data);
        sharerBefore = detail::CaptureShared(data);
        detail::ShareResources(pool->data, data, false);
    }
    const Date previous = data.lastSaved;
    // A plan saved as it was read is written as it was read, its last save too.
    const bool asRead = !data.changed && data.origin && data.version == data.origin->asRead.version &&
                        data.lastSaved == data.origin->asRead.lastSaved;
    if (!asRead) data.lastSaved = Date(std::floor(Now().Serial() * 86400.0) / 86400.0);
    try {
        xml::SavePlanFile(data, path);
    } catch (...) {
        data.lastSaved = previous;
        if (pool) {
            detail::RestoreShared(pool->data, std::move(*poolBefore));
            detail::RestoreShared(data, std::move(*sharerBefore));
        }
        throw;
    }
    data.changed = false;
    if (plan->handler) plan->handler->ProjectAfterSave();
}

std::shared_ptr<OpenPlan> WritablePlan() {
    auto plan = detail::ActiveOpenPlan();
    if (plan->data.readOnly) RaiseProjectError(err::NotAvailable, "The plan " + plan->data.name + " is open read-only.");
    return plan;
}

void CloseWithOption(std::shared_ptr<OpenPlan> plan, long save) {
    if (save != 0 && save != 1) RaiseProjectError(err::InvalidArgument, "A plan is closed with 0 (no save) or 1 (save).");
    if (save == 1 && plan->data.changed) {
        if (plan->data.path.empty())
            RaiseProjectError(err::NotAvailable, "The plan " + plan->data.name + " has no file yet: save it under a name first.");
        if (plan->data.readOnly) RaiseProjectError(err::NotAvailable, "The plan " + plan->data.name + " is open read-only.");
        WritePlan(plan, plan->data.path, false);
    }
    detail::ClosePlanObject(State(), plan);
}

// One line of the consolidated plan per source task, under a summary task per plan.
void AppendConsolidated(model::PlanData& target, const model::PlanData& source) {
    model::TaskData summary;
    summary.uid = target.nextTaskUid++;
    summary.name = source.title.empty() ? std::filesystem::path(source.name).stem().string() : source.title;
    summary.created = target.creationDate;
    target.tasks.Append(std::move(summary));
    std::map<long, long> resources;  // source uid to target uid
    source.resources.ForEach([&](const model::ResourceData& r) {
        model::ResourceData* existing = nullptr;
        target.resources.ForEach([&](model::ResourceData& t) {
            if (t.name == r.name) existing = &t;
        });
        if (existing != nullptr) {
            resources[r.uid] = existing->uid;
            return;
        }
        model::ResourceData copy = r;
        copy.uid = target.nextResourceUid++;
        copy.calendarUid = 0;
        if (target.FindCalendar(copy.baseCalendar) == nullptr) {
            if (const model::BaseCalendar* c = source.FindCalendar(copy.baseCalendar)) detail::AddCalendarCopy(target, *c);
        }
        resources[r.uid] = copy.uid;
        target.resources.Append(std::move(copy));
    });
    std::map<long, long> tasks;  // source uid to target uid
    for (int position = 1; position <= source.tasks.Count(); ++position)
        if (const model::TaskData* t = source.tasks.AtPosition(position)) tasks[t->uid] = target.nextTaskUid + static_cast<long>(tasks.size());
    for (int position = 1; position <= source.tasks.Count(); ++position) {
        const model::TaskData* t = source.tasks.AtPosition(position);
        if (t == nullptr) {
            target.tasks.AppendBlank();
            continue;
        }
        model::TaskData copy = *t;
        copy.uid = target.nextTaskUid++;
        // Links stay within their own plan.
        std::vector<model::TaskLink> links;
        for (model::TaskLink link : copy.predecessors) {
            if (!link.crossProject) {
                const auto mapped = tasks.find(link.predecessorUid);
                if (mapped == tasks.end()) continue;
                link.predecessorUid = mapped->second;
            }
            links.push_back(std::move(link));
        }
        copy.predecessors = std::move(links);
        copy.outlineLevel = t->outlineLevel + 1;
        if (copy.constraintType == model::kAsSoonAsPossible) {
            // Each source plan keeps its own start.
            copy.constraintType = model::kStartNoEarlierThan;
            copy.constraintDate = source.startDate;
        }
        copy.assignments.clear();
        for (long uid : t->assignments) {
            const auto it = source.assignments.find(uid);
            if (it == source.assignments.end()) continue;
            model::AssignmentData a = it->second;
            a.uid = target.nextAssignmentUid++;
            a.taskUid = copy.uid;
            a.resourceUid = resources[a.resourceUid];
            copy.assignments.push_back(a.uid);
            target.assignments.emplace(a.uid, std::move(a));
        }
        target.tasks.Append(std::move(copy));
    }
}

}  // namespace

void Application::OpenPlan(const std::string& path, const std::string& format, std::optional<long> poolOption,
                           bool readOnly) {
    Call("OpenPlan", 102,
         [&] {
             std::string args = "0=" + ArgumentText(path) + ", 9=" + ArgumentText(format);
             if (poolOption) args += ", 11=" + std::to_string(*poolOption);
             if (readOnly) args += ", 1=True";
             return args;
         },
         [&] {
             detail::RequireRunning();
             const std::string file = detail::NormalisePath(path);
             if (const auto open = detail::FindOpenPlanByPath(file)) {
                 State().active = open;
                 return;
             }
             const long option = poolOption.value_or(pjPoolReadOnly);
             if (option != pjPoolReadOnly && option != pjPoolReadWrite && option != pjDoNotOpenPool)
                 RaiseProjectError(err::InvalidArgument, "The pool option must be 1, 2 or 4.");
             OpenWithPoolOption(file, format, option, readOnly);
         });
}

void Application::NewPlan(const std::optional<std::string>& templatePath) {
    Call("NewPlan", 101, [&] { return templatePath ? "1=" + ArgumentText(*templatePath) : std::string(); },
         [&] {
             detail::RequireRunning();
             auto& app = State();
             if (!templatePath) {
                 detail::AddPlan(app, detail::NewBlankPlan(app), true);
                 return;
             }
             const std::string file = detail::NormalisePath(*templatePath);
             model::PlanData data = xml::LoadPlanFile(file);
             const model::PlanData blank = detail::NewBlankPlan(app);
             data.name = blank.name;
             data.path.clear();
             data.readOnly = false;
             data.templateName = FileName(file);
             data.creationDate = blank.creationDate;
             data.lastSaved = Date();
             data.sharers.clear();
             data.changed = false;
             ++data.version;  // no longer the template as it was read
             detail::AddPlan(app, std::move(data), true);
         });
}

void Application::ConsolidatePlans(const std::string& fileList, const ConsolidationArgs& args) {
    Call("ConsolidatePlans", 124,
         [&] {
             std::string text = "0=" + ArgumentText(fileList);
             detail::AddArgument(text, 1, args.position1);
             detail::AddArgument(text, 2, args.position2);
             detail::AddArgument(text, 4, args.position4);
             detail::AddArgument(text, 5, args.position5);
             return text;
         },
         [&] {
             detail::RequireRunning();
             auto& app = State();
             model::PlanData consolidated = detail::NewBlankPlan(app);
             consolidated.readOnly = true;
             for (std::string entry : Split(fileList, kListSeparator)) {
                 entry = Trim(entry);
                 if (entry.size() >= 5 && entry.ends_with("(R/O)")) entry = Trim(entry.substr(0, entry.size() - 5));
                 if (entry.empty()) continue;
                 const std::string file = detail::NormalisePath(entry);
                 const auto open = detail::FindOpenPlanByPath(file);
                 AppendConsolidated(consolidated, open ? open->data : xml::LoadPlanFile(file));
             }
             detail::AddPlan(app, std::move(consolidated), true);
         });
}

std::string Application::ListSeparator() const {
    return Call("ListSeparator", 5107, detail::NoArguments(), [] { return std::string(kListSeparator); });
}

void Application::SavePlan() {
    Call("SavePlan", 106, detail::NoArguments(), [&] {
        const auto plan = WritablePlan();
        if (plan->data.path.empty())
            RaiseProjectError(err::NotAvailable, "The plan " + plan->data.name + " has no file yet: save it under a name first.");
        WritePlan(plan, plan->data.path, false);
    });
}

void Application::SavePlanAs(const std::string& path, const std::string& format) {
    Call("SavePlanAs", 107, [&] { return "0=" + ArgumentText(path) + ", 9=" + ArgumentText(format); },
         [&] {
             const auto plan = detail::ActiveOpenPlan();
             const std::string file = detail::NormalisePath(path);
             if (const auto other = detail::FindOpenPlanByPath(file); other && other != plan)
                 RaiseProjectError(err::MethodFailed, "The file " + file + " is open as another plan.");
             const std::string oldPath = plan->data.path, oldName = plan->data.name;
             const bool oldReadOnly = plan->data.readOnly;
             plan->data.path = file;
             plan->data.name = FileName(file);
             plan->data.readOnly = false;
             if (IsTemplateFile(file, format)) plan->data.templateName = plan->data.name;
             try {
                 WritePlan(plan, file, false);
             } catch (...) {
                 plan->data.path = oldPath;
                 plan->data.name = oldName;
                 plan->data.readOnly = oldReadOnly;
                 throw;
             }
         });
}

void Application::ClosePlan(long save) {
    Call("ClosePlan", 5008, [&] { return std::to_string(save); },
         [&] { CloseWithOption(detail::ActiveOpenPlan(), save); });
}

void Application::CloseAllPlans(long save) {
    Call("CloseAllPlans", 103, [&] { return std::to_string(save); },
         [&] {
             detail::RequireRunning();
             while (!State().plans.empty()) CloseWithOption(State().plans.back(), save);
         });
}

void Application::SetResourceSharing(bool share, const std::optional<std::string>& poolName,
                                     std::optional<bool> poolTakesPrecedence) {
    Call("SetResourceSharing", 105,
         [&] {
             std::string args = std::string("0=") + (share ? "True" : "False");
             if (poolName) args += ", 1=" + ArgumentText(*poolName);
             if (poolTakesPrecedence) args += std::string(", 2=") + (*poolTakesPrecedence ? "True" : "False");
             return args;
         },
         [&] {
             const auto plan = detail::ActiveOpenPlan();
             model::PlanData& sharer = plan->data;
             if (!share) {
                 if (const auto pool = detail::FindOpenPlanByPath(sharer.poolPath)) {
                     std::erase(pool->data.sharers, sharer.path);
                     pool->data.Touch();
                 }
                 sharer.poolPath.clear();
                 sharer.Touch();
                 return;
             }
             if (!poolName || Trim(*poolName).empty()) RaiseProjectError(err::InvalidArgument, "No resource pool was named.");
             const auto pool = detail::FindOpenPlanByName(*poolName);
             if (!pool) RaiseProjectError(err::MethodFailed, "The resource pool " + *poolName + " is not open.");
             if (pool == plan) RaiseProjectError(err::MethodFailed, "A plan cannot share its own resources.");
             if (pool->data.path.empty() || sharer.path.empty())
                 RaiseProjectError(err::NotAvailable, "The pool and the sharer must be saved before they share resources.");
             sharer.poolPath = pool->data.path;
             sharer.poolTakesPrecedence = poolTakesPrecedence.value_or(true);
             if (std::find(pool->data.sharers.begin(), pool->data.sharers.end(), sharer.path) == pool->data.sharers.end())
                 pool->data.sharers.push_back(sharer.path);
             pool->data.Touch();
             detail::ShareResources(pool->data, sharer, sharer.poolTakesPrecedence);
             sharer.Touch();
         });
}

void Application::BreakSharerLink(long kind, const std::string& sharerPath) {
    Call("BreakSharerLink", 2083, [&] { return "0=" + std::to_string(kind) + ", 1=" + ArgumentText(sharerPath); },
         [&] {
             const auto plan = detail::ActiveOpenPlan();
             const std::string file = detail::NormalisePath(sharerPath);
             auto& sharers = plan->data.sharers;
             if (std::find(sharers.begin(), sharers.end(), file) == sharers.end())
                 RaiseProjectError(err::MethodFailed, "The plan " + plan->data.name + " has no sharer " + file + ".");
             std::erase(sharers, file);
             plan->data.Touch();
             if (const auto sharer = detail::FindOpenPlanByPath(file); sharer && sharer->data.poolPath == plan->data.path) {
                 sharer->data.poolPath.clear();
                 sharer->data.Touch();
             }
         });
}

}  // namespace orlan::project
