/*
 * Brings a pool's resource sheet into a plan that shares it, and can put a plan back as it was
 * before. ShareResources matches the two sheets by name, adds or updates pool resources, then
 * rebuilds the sharer's sheet in the pool's order under the pool's unique ids, and last moves the
 * sharer's assignments to those ids. The sharer is touched only if its sheet or assignments came
 * out different. CaptureShared has to run before the sharing for RestoreShared to have a state to
 * return to.
 */
#include "Sharing.h"

#include <map>

namespace orlan::project::detail {
namespace {

// Maps iterate in key order, so equal maps show the same key at each step; the size check keeps j
// from running past the end of b.
bool SameCustom(const std::map<long, Variant>& a, const std::map<long, Variant>& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !i->second.Identical(j->second)) return false;
    return true;
}

// Leaves out calendarUid, which differs from file to file, and id, since SameSheet already
// compares row by row.
bool SameResource(const model::ResourceData& a, const model::ResourceData& b) {
    return a.uid == b.uid && a.name == b.name && a.initials == b.initials && a.email == b.email && a.group == b.group &&
           a.code == b.code && a.type == b.type && a.maxUnits == b.maxUnits && a.accrueAt == b.accrueAt &&
           a.notes == b.notes && a.baseCalendar == b.baseCalendar && a.exceptions == b.exceptions && a.rates == b.rates &&
           a.baselines == b.baselines && a.series == b.series && SameCustom(a.custom, b.custom);
}

bool SameSheet(const model::PositionList<model::ResourceData>& a, const model::PositionList<model::ResourceData>& b) {
    if (a.Count() != b.Count()) return false;
    // Positions count from 1 and a blank row reads as null, so a blank has to face a blank.
    for (int position = 1; position <= a.Count(); ++position) {
        const model::ResourceData* x = a.AtPosition(position);
        const model::ResourceData* y = b.AtPosition(position);
        if ((x == nullptr) != (y == nullptr) || (x != nullptr && !SameResource(*x, *y))) return false;
    }
    return true;
}

}  // namespace

void AddCalendarCopy(model::PlanData& plan, model::BaseCalendar calendar) {
    calendar.uid = 0;  // calendar ids are each file's own: the plan gives it one when saved
    plan.calendars.push_back(std::move(calendar));
}

// The name is the only link between the sheets; sharerToPool then carries each match as a pair of
// unique ids. If "Crane" is 3 in the sharer and 7 in the pool, its row comes out under 7 and its
// assignments move from 3 to 7.
void ShareResources(model::PlanData& pool, model::PlanData& sharer, bool poolTakesPrecedence) {
    std::map<std::string, long> poolByName;
    // emplace keeps the first entry, so of two pool resources with one name the earlier is
    // matched.
    pool.resources.ForEach([&](const model::ResourceData& r) { poolByName.emplace(r.name, r.uid); });
    bool poolChanged = false;
    std::map<long, long> sharerToPool;  // resource unique ids
    sharer.resources.ForEach([&](const model::ResourceData& r) {
        const auto found = poolByName.find(r.name);
        if (found == poolByName.end()) {
            model::ResourceData copy = r;
            copy.uid = pool.nextResourceUid++;
            copy.calendarUid = 0;  // calendar ids are each file's own: the pool gives it one when saved
            // The shared resource's base calendar must be one the pool knows.
            if (pool.FindCalendar(copy.baseCalendar) == nullptr) {
                if (const model::BaseCalendar* c = sharer.FindCalendar(copy.baseCalendar)) AddCalendarCopy(pool, *c);
            }
            sharerToPool[r.uid] = copy.uid;
            // A second sharer resource of the same name now finds this one instead of being added
            // again.
            poolByName.emplace(copy.name, copy.uid);
            pool.resources.Append(std::move(copy));
            poolChanged = true;
            return;
        }
        sharerToPool[r.uid] = found->second;
        if (!poolTakesPrecedence) {
            model::ResourceData* target = pool.resources.ByUid(found->second);
            // The pool's assignments refer to the uid, so it must survive the overwrite, as must
            // the id and calendar id.
            const long uid = target->uid;
            const int id = target->id;
            model::ResourceData copy = r;
            copy.uid = uid;
            copy.id = id;
            copy.calendarUid = target->calendarUid;
            // No calendar is copied in this branch, so a base calendar the pool lacks gives way to
            // the one its resource had.
            if (pool.FindCalendar(copy.baseCalendar) == nullptr) copy.baseCalendar = target->baseCalendar;
            *target = std::move(copy);
            poolChanged = true;
        }
    });

    // The sharer's sheet becomes the pool's; each resource keeps the calendar id the sharer's file gave it.
    std::map<long, long> sharerCalendars;  // pool uid to the sharer's calendar id
    sharer.resources.ForEach([&](const model::ResourceData& r) {
        if (const auto it = sharerToPool.find(r.uid); it != sharerToPool.end()) sharerCalendars[it->second] = r.calendarUid;
    });
    model::PositionList<model::ResourceData> shared;
    for (int position = 1; position <= pool.resources.Count(); ++position) {
        const model::ResourceData* r = pool.resources.AtPosition(position);
        if (r == nullptr) {
            // Blanks are kept so that later positions still match the pool's.
            shared.AppendBlank();
            continue;
        }
        model::ResourceData copy = *r;
        copy.calendarUid = sharerCalendars.count(copy.uid) != 0 ? sharerCalendars[copy.uid] : 0;
        if (sharer.FindCalendar(copy.baseCalendar) == nullptr) {
            if (const model::BaseCalendar* c = pool.FindCalendar(copy.baseCalendar)) AddCalendarCopy(sharer, *c);
        }
        shared.Place(position, std::move(copy));
    }
    // Must be worked out before the old sheet is replaced below.
    bool sharerChanged = !SameSheet(shared, sharer.resources);
    // Each resource of the sharer's file goes on under the pool's id: what it was read as goes with it.
    std::map<long, long> readAs;
    // 0 stands for a resource the sharer did not hold; the next loop overwrites it for those it
    // did.
    shared.ForEach([&](const model::ResourceData& r) { readAs[r.uid] = 0; });
    for (const auto& [sharerUid, poolUid] : sharerToPool) readAs[poolUid] = sharer.ResourceReadAs(sharerUid);
    bool remapped = false;
    for (const auto& [uid, read] : readAs) remapped = remapped || read != uid;
    if (remapped || !sharer.resourceReadAs.empty()) sharer.resourceReadAs = std::move(readAs);
    sharer.resources = std::move(shared);
    // Each assignment is translated once from its old id, so crossed pairs such as 1 to 2 and 2 to
    // 1 do not undo each other.
    for (auto& [uid, a] : sharer.assignments) {
        const auto it = sharerToPool.find(a.resourceUid);
        if (it != sharerToPool.end() && it->second != a.resourceUid) {
            a.resourceUid = it->second;
            sharerChanged = true;
        }
    }
    // Ids the sharer gives out later must not meet the pool's: with 9 here and 12 in the pool, it
    // goes on from 12.
    sharer.nextResourceUid = std::max(sharer.nextResourceUid, pool.nextResourceUid);
    if (sharerChanged) sharer.Touch();
    if (poolChanged) pool.Touch();
}

SharedState CaptureShared(const model::PlanData& plan) {
    SharedState state{plan.resources, plan.calendars, {}, plan.nextResourceUid, plan.changed, plan.resourceReadAs};
    for (const auto& [uid, a] : plan.assignments) state.assignmentResources[uid] = a.resourceUid;
    return state;
}

// Assignments that the state does not list keep their present resource.
void RestoreShared(model::PlanData& plan, SharedState state) {
    plan.resources = std::move(state.resources);
    plan.calendars = std::move(state.calendars);
    for (auto& [uid, a] : plan.assignments)
        if (const auto it = state.assignmentResources.find(uid); it != state.assignmentResources.end()) a.resourceUid = it->second;
    plan.nextResourceUid = state.nextResourceUid;
    plan.changed = state.changed;
    plan.resourceReadAs = std::move(state.resourceReadAs);
    // The version is not in the state: it moves on rather than back.
    ++plan.version;
}

}  // namespace orlan::project::detail
