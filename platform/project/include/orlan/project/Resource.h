#pragma once

#include <string>

#include "orlan/project/Calendar.h"
#include "orlan/project/Handles.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// A dated entry of a cost rate table. Rates are texts such as "$85.00/h".
class PayRate : public PlanObject {
public:
    PayRate() = default;
    PayRate(std::shared_ptr<detail::OpenPlan> plan, long resourceUid, int table, long effectiveDay)
        : PlanObject(std::move(plan)), resourceUid_(resourceUid), table_(table), effectiveDay_(effectiveDay) {}

    // The first entry of a table applies from 1 January 1984.
    Variant EffectiveDate() const;
    std::string StandardRate() const;
    std::string OvertimeRate() const;
    double CostPerUse() const;
    void SetStandardRate(const Variant& rate);
    void SetOvertimeRate(const Variant& rate);
    void SetCostPerUse(const Variant& amount);

private:
    long resourceUid_ = 0;
    int table_ = 0;
    long effectiveDay_ = 0;
};

// The entries of a cost rate table, by effective date.
class PayRateList : public PlanObject {
public:
    PayRateList() = default;
    PayRateList(std::shared_ptr<detail::OpenPlan> plan, long resourceUid, int table)
        : PlanObject(std::move(plan)), resourceUid_(resourceUid), table_(table) {}

    int Count() const;
    PayRate Item(int position) const;
    // A new entry from a date; an entry of that date already there is refused.
    PayRate Add(const Variant& effectiveDate, const Variant& standardRate, const Variant& overtimeRate = Variant("$0"),
                const Variant& costPerUse = Variant("$0"));

private:
    long resourceUid_ = 0;
    int table_ = 0;
};

// Cost rate table A to E of a resource.
class CostRateTable : public PlanObject {
public:
    CostRateTable() = default;
    CostRateTable(std::shared_ptr<detail::OpenPlan> plan, long resourceUid, int table)
        : PlanObject(std::move(plan)), resourceUid_(resourceUid), table_(table) {}

    std::string Name() const;
    PayRateList PayRates() const;

private:
    long resourceUid_ = 0;
    int table_ = 0;
};

class CostRateTableList : public PlanObject {
public:
    CostRateTableList() = default;
    CostRateTableList(std::shared_ptr<detail::OpenPlan> plan, long resourceUid)
        : PlanObject(std::move(plan)), resourceUid_(resourceUid) {}

    int Count() const { return 5; }
    CostRateTable Item(int position) const;        // 1 to 5
    CostRateTable Item(const std::string& name) const;  // "A" to "E"

private:
    long resourceUid_ = 0;
};

// A resource's own calendar.
class ResourceCalendar : public PlanObject {
public:
    ResourceCalendar() = default;
    ResourceCalendar(std::shared_ptr<detail::OpenPlan> plan, long resourceUid)
        : PlanObject(std::move(plan)), resourceUid_(resourceUid) {}

    std::string BaseCalendarName() const;
    CalendarPeriod Period(const Variant& first, const Variant& last) const;

private:
    long resourceUid_ = 0;
};

// A resource of a plan; its ID is its line in the resource sheet.
class Resource : public PlanObject {
public:
    Resource() = default;
    Resource(std::shared_ptr<detail::OpenPlan> plan, long uid) : PlanObject(std::move(plan)), uid_(uid) {}

    std::string Name() const;
    long ID() const;
    long UniqueID() const;
    std::string BaseCalendar() const;
    void SetBaseCalendar(const std::string& name);
    std::string EmailAddress() const;
    double Work() const;
    double Cost() const;

    Variant GetField(const std::string& name) const;
    void SetField(const std::string& name, const Variant& value);
    Variant GetField(long fieldID) const;
    void SetField(long fieldID, const Variant& value);

    ResourceCalendar Calendar() const;
    CostRateTableList CostRateTables() const;

    // Series 15 and 17 baseline work and cost, 332 + 10k and 333 + 10k for
    // baseline k.
    TimeScaledValues TimeScaleData(const Variant& start, const Variant& end, int series,
                                   int unit = pjTimescaleWeeks, int count = 1) const;

    void Delete();

private:
    long uid_ = 0;
};

}  // namespace orlan::project
