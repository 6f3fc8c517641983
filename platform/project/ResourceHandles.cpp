#include <algorithm>

#include "AppState.h"
#include "ItemAccess.h"
#include "PlanAccess.h"
#include "TimeScaledRequest.h"
#include "model/Fields.h"
#include "model/Schedule.h"
#include "model/ValueText.h"
#include "orlan/project/Plan.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::Live;
using detail::NoArguments;

namespace {

constexpr const char* kTableNames = "ABCDE";

template <typename F>
auto ReadResource(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation, F&& read) {
    return detail::ReadItem<detail::ResourceKind>(plan, uid, operation, std::forward<F>(read));
}

void SetResourceValue(const std::shared_ptr<detail::OpenPlan>& plan, long uid, const char* operation,
                      const std::string& field, const Variant& value) {
    detail::SetItemValue<detail::ResourceKind>(plan, uid, operation, field, value);
}

model::CostRateTable& TableOf(detail::OpenPlan& open, long uid, int table) {
    return detail::ResourceOf(open, uid).rates.at(static_cast<std::size_t>(table));
}

model::PayRate& EntryOf(detail::OpenPlan& open, long uid, int table, long effectiveDay) {
    for (model::PayRate& entry : TableOf(open, uid, table).entries)
        if (entry.effectiveDay == effectiveDay) return entry;
    detail::RaiseObjectNotSet();
}

}  // namespace

std::string Resource::Name() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.Name", [](const auto&, const model::ResourceData& r) { return r.name; });
}
long Resource::ID() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.ID", [](const auto&, const model::ResourceData& r) { return static_cast<long>(r.id); });
}
long Resource::UniqueID() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.UniqueID", [](const auto&, const model::ResourceData& r) { return r.uid; });
}
std::string Resource::BaseCalendar() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.BaseCalendar",
                        [](const auto&, const model::ResourceData& r) { return r.baseCalendar; });
}
void Resource::SetBaseCalendar(const std::string& name) {
    SetResourceValue(OpenPlanOf(), uid_, "Resource.SetBaseCalendar", "Base Calendar", Variant(name));
}
std::string Resource::EmailAddress() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.EmailAddress", [](const auto&, const model::ResourceData& r) { return r.email; });
}
double Resource::Work() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.Work",
                        [](const auto& p, const model::ResourceData& r) { return model::NumberOf(model::GetResourceField(p, r, "Work")); });
}
double Resource::Cost() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.Cost",
                        [](const auto& p, const model::ResourceData& r) { return model::NumberOf(model::GetResourceField(p, r, "Cost")); });
}

Variant Resource::GetField(const std::string& name) const {
    return detail::ItemField<detail::ResourceKind>(OpenPlanOf(), uid_, name);
}

void Resource::SetField(const std::string& name, const Variant& value) {
    SetResourceValue(OpenPlanOf(), uid_, "Resource.SetField", name, value);
}

Variant Resource::GetField(long fieldID) const {
    return detail::ItemCustomField<detail::ResourceKind>(OpenPlanOf(), uid_, fieldID);
}

void Resource::SetField(long fieldID, const Variant& value) {
    detail::SetItemCustomField<detail::ResourceKind>(OpenPlanOf(), uid_, fieldID, value);
}

ResourceCalendar Resource::Calendar() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.Calendar",
                        [&](const auto&, const model::ResourceData&) { return ResourceCalendar(OpenPlanOf(), uid_); });
}

CostRateTableList Resource::CostRateTables() const {
    return ReadResource(OpenPlanOf(), uid_, "Resource.CostRateTables",
                        [&](const auto&, const model::ResourceData&) { return CostRateTableList(OpenPlanOf(), uid_); });
}

TimeScaledValues Resource::TimeScaleData(const Variant& start, const Variant& end, int series, int unit, int count) const {
    return Call("Resource.TimeScaleData", 0, [&] { return detail::TimeScaleArguments(start, end, series, unit, count); }, [&] {
        detail::ResourceOf(Live(OpenPlanOf()), uid_);
        return detail::TimeScaleRequest(OpenPlanOf(), model::SeriesOwner::Resource, uid_, start, end, series, unit, count);
    });
}

void Resource::Delete() {
    Call("Resource.Delete", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        const model::ResourceData& resource = detail::ResourceOf(open, uid_);
        if (open.handler) {
            EventInfo info;
            open.handler->ProjectBeforeResourceDelete2(*this, info);
            if (info.Cancel) detail::RaiseCancelled("deletion of resource " + resource.name);
        }
        model::PlanData& plan = open.data;
        for (auto it = plan.assignments.begin(); it != plan.assignments.end();) {
            if (it->second.resourceUid != uid_) {
                ++it;
                continue;
            }
            if (model::TaskData* task = plan.tasks.ByUid(it->second.taskUid)) std::erase(task->assignments, it->first);
            it = plan.assignments.erase(it);
        }
        plan.resources.Remove(uid_);
        plan.Touch();
    });
}

CostRateTable CostRateTableList::Item(int position) const {
    return Call("CostRateTables.Item", 0, [&] { return std::to_string(position); }, [&] {
        detail::ResourceOf(Live(OpenPlanOf()), resourceUid_);
        if (position < 1 || position > 5) RaiseProjectError(err::InvalidArgument, "Cost rate tables are 1 to 5 (A to E).");
        return CostRateTable(OpenPlanOf(), resourceUid_, position - 1);
    });
}

CostRateTable CostRateTableList::Item(const std::string& name) const {
    return Call("CostRateTables.Item", 0, [&] { return ArgumentText(name); }, [&] {
        detail::ResourceOf(Live(OpenPlanOf()), resourceUid_);
        const std::string_view names = kTableNames;
        if (name.size() != 1 || names.find(name[0]) == std::string_view::npos)
            RaiseProjectError(err::InvalidArgument, "Cost rate tables are named A to E.");
        return CostRateTable(OpenPlanOf(), resourceUid_, static_cast<int>(names.find(name[0])));
    });
}

std::string CostRateTable::Name() const {
    return Call("CostRateTable.Name", 0, NoArguments(), [&] {
        detail::ResourceOf(Live(OpenPlanOf()), resourceUid_);
        return std::string(1, kTableNames[table_]);
    });
}

PayRateList CostRateTable::PayRates() const {
    return Call("CostRateTable.PayRates", 0, NoArguments(), [&] {
        detail::ResourceOf(Live(OpenPlanOf()), resourceUid_);
        return PayRateList(OpenPlanOf(), resourceUid_, table_);
    });
}

int PayRateList::Count() const {
    return Call("PayRates.Count", 0, NoArguments(), [&] {
        return static_cast<int>(TableOf(Live(OpenPlanOf()), resourceUid_, table_).entries.size());
    });
}

PayRate PayRateList::Item(int position) const {
    return Call("PayRates.Item", 0, [&] { return std::to_string(position); }, [&] {
        const auto& entries = TableOf(Live(OpenPlanOf()), resourceUid_, table_).entries;
        if (position < 1 || position > static_cast<int>(entries.size()))
            RaiseProjectError(err::InvalidArgument, "There is no pay rate " + std::to_string(position) + ".");
        return PayRate(OpenPlanOf(), resourceUid_, table_, entries[static_cast<std::size_t>(position - 1)].effectiveDay);
    });
}

PayRate PayRateList::Add(const Variant& effectiveDate, const Variant& standardRate, const Variant& overtimeRate,
                         const Variant& costPerUse) {
    return Call("PayRates.Add", 0,
                [&] {
                    return ArgumentText(effectiveDate) + ", " + ArgumentText(standardRate) + ", " + ArgumentText(overtimeRate) +
                           ", " + ArgumentText(costPerUse);
                },
                [&] {
                    detail::OpenPlan& open = Live(OpenPlanOf());
                    model::CostRateTable& table = TableOf(open, resourceUid_, table_);
                    const long day = model::DayOf(model::DateOf(effectiveDate));
                    if (day < model::FirstRateDay())
                        RaiseProjectError(err::InvalidArgument, "Pay rates take effect on 1 January 1984 or later.");
                    for (const model::PayRate& entry : table.entries)
                        if (entry.effectiveDay == day)
                            RaiseProjectError(err::MethodFailed, "The table already has a pay rate from that date.");
                    const auto& options = open.data.calendarOptions;
                    model::PayRate entry;
                    entry.effectiveDay = day;
                    const auto standard = model::RateOf(standardRate, options);
                    const auto overtime = model::RateOf(overtimeRate, options);
                    entry.standardPerHour = standard.perHour;
                    entry.standardUnit = standard.unit;
                    entry.overtimePerHour = overtime.perHour;
                    entry.overtimeUnit = overtime.unit;
                    entry.costPerUse = model::RateOf(costPerUse, options).perHour;
                    const auto at = std::upper_bound(table.entries.begin(), table.entries.end(), day,
                                                     [](long d, const model::PayRate& e) { return d < e.effectiveDay; });
                    table.entries.insert(at, entry);
                    open.data.Touch();
                    return PayRate(OpenPlanOf(), resourceUid_, table_, day);
                });
}

Variant PayRate::EffectiveDate() const {
    return Call("PayRate.EffectiveDate", 0, NoArguments(), [&] {
        return Variant(model::DateOfDay(EntryOf(Live(OpenPlanOf()), resourceUid_, table_, effectiveDay_).effectiveDay));
    });
}

std::string PayRate::StandardRate() const {
    return Call("PayRate.StandardRate", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        const model::PayRate& e = EntryOf(open, resourceUid_, table_, effectiveDay_);
        return model::RateText(e.standardPerHour, e.standardUnit, open.data.calendarOptions);
    });
}

std::string PayRate::OvertimeRate() const {
    return Call("PayRate.OvertimeRate", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        const model::PayRate& e = EntryOf(open, resourceUid_, table_, effectiveDay_);
        return model::RateText(e.overtimePerHour, e.overtimeUnit, open.data.calendarOptions);
    });
}

double PayRate::CostPerUse() const {
    return Call("PayRate.CostPerUse", 0, NoArguments(), [&] {
        return EntryOf(Live(OpenPlanOf()), resourceUid_, table_, effectiveDay_).costPerUse;
    });
}

void PayRate::SetStandardRate(const Variant& rate) {
    Call("PayRate.SetStandardRate", 0, [&] { return ArgumentText(rate); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::PayRate& e = EntryOf(open, resourceUid_, table_, effectiveDay_);
        const auto value = model::RateOf(rate, open.data.calendarOptions);
        e.standardPerHour = value.perHour;
        e.standardUnit = value.unit;
        open.data.Touch();
    });
}

void PayRate::SetOvertimeRate(const Variant& rate) {
    Call("PayRate.SetOvertimeRate", 0, [&] { return ArgumentText(rate); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::PayRate& e = EntryOf(open, resourceUid_, table_, effectiveDay_);
        const auto value = model::RateOf(rate, open.data.calendarOptions);
        e.overtimePerHour = value.perHour;
        e.overtimeUnit = value.unit;
        open.data.Touch();
    });
}

void PayRate::SetCostPerUse(const Variant& amount) {
    Call("PayRate.SetCostPerUse", 0, [&] { return ArgumentText(amount); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        EntryOf(open, resourceUid_, table_, effectiveDay_).costPerUse = model::RateOf(amount, open.data.calendarOptions).perHour;
        open.data.Touch();
    });
}

std::string ResourceCalendar::BaseCalendarName() const {
    return ReadResource(OpenPlanOf(), resourceUid_, "ResourceCalendar.BaseCalendarName",
                        [](const auto&, const model::ResourceData& r) { return r.baseCalendar; });
}

CalendarPeriod ResourceCalendar::Period(const Variant& first, const Variant& last) const {
    return Call("ResourceCalendar.Period", 0, [&] { return ArgumentText(first) + ", " + ArgumentText(last); }, [&] {
        detail::ResourceOf(Live(OpenPlanOf()), resourceUid_);
        const long day = model::DayOf(model::DateOf(first));
        if (model::DayOf(model::DateOf(last)) != day)
            RaiseProjectError(err::InvalidArgument, "A calendar period here is one day: its first and last day must be the same.");
        return CalendarPeriod(OpenPlanOf(), "", resourceUid_, day);
    });
}

}  // namespace orlan::project
