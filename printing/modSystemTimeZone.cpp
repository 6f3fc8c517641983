/*
 * Supplies the current UTC date and the change from UTC to the user's time, through a time-zone
 * service created anew for each call. CreateService takes the service from the factory set last
 * or, when that is empty, builds the one backed by the zone clock. What must last between calls is
 * kept in the environment. Both public functions catch what the service throws, report it and
 * return a default value.
 */
#include "PrintLayouts/modSystemTimeZone.h"

#include <mutex>

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/modErrorHandler.h"
#include "ZoneClock/clsTZIApplication.h"
#include "orlan/report/Control.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

class ZoneClockService final : public TimeZoneService {
public:
    orlan::Date pGetUTCDate(const std::string& connectionText, bool changesImplemented, orlan::Date& gmtLastRead,
                            orlan::Date& gmtOfServerAtLastRead) override {
        return zoneClock_.pGetUTCDate(connectionText, changesImplemented, gmtLastRead, gmtOfServerAtLastRead);
    }
    orlan::Variant pConvertUTCToUserDate(const orlan::Variant& date, const orlan::Variant& time,
                                         long userOffsetMinutes) override {
        return zoneClock_.pConvertUTCToUserDate(date, time, userOffsetMinutes);
    }

private:
    ZoneClock::clsTZIApplication zoneClock_;
};

// Guards the function held by Factory(); the setter and CreateService take it before they touch
// that function.
std::mutex factoryMutex;
TimeZoneServiceFactory& Factory() {
    static TimeZoneServiceFactory factory;
    return factory;
}

std::unique_ptr<TimeZoneService> CreateService() {
    TimeZoneServiceFactory factory;
    {
        // The function is copied under the lock and called after its release, so a factory that
        // itself calls SetTimeZoneServiceFactory does not block on this non-recursive mutex.
        std::lock_guard lock(factoryMutex);
        factory = Factory();
    }
    std::unique_ptr<TimeZoneService> service = factory ? factory() : std::make_unique<ZoneClockService>();
    // A factory that is set may still return null; raising here takes the callers into their catch
    // blocks.
    if (!service) orlan::Raise(429, "The time-zone service cannot be created.");
    return service;
}

}  // namespace

void SetTimeZoneServiceFactory(TimeZoneServiceFactory factory) {
    std::lock_guard lock(factoryMutex);
    Factory() = std::move(factory);
}

namespace modSystemTimeZone {

orlan::Date GetUTCDate(orlan::report::Control* dateBox, orlan::report::Control* timeBox) {
    try {
        Environment& env = Env();
        // The last-read times go in by reference to the environment, so what the service writes
        // there outlives this temporary service.
        const orlan::Date utc = CreateService()->pGetUTCDate(ThisComponent().storedConnectionText,
                                                             env.bolTZIChangesImplemented, env.dteGMTLastRead,
                                                             env.dteGMTOfServerAtLastRead);
        if (dateBox) dateBox->SetText(orlan::Format(orlan::Variant(utc), env.strOrlanDateEntryFormat));
        if (timeBox) timeBox->SetText(orlan::Format(orlan::Variant(utc), "Short Time"));
        return utc;
    } catch (...) {
        modErrorHandler::ReportCurrentRunOn("ARRMD012-006", ":- (ErrorHandler) - Getting UTC Date.");
        return orlan::Date();
    }
}

orlan::Variant ConvertUTCToUserDateTime(const orlan::Variant& utcDate, const orlan::Variant& utcTime) {
    try {
        const orlan::Variant user =
            CreateService()->pConvertUTCToUserDate(utcDate, utcTime, Env().lngUserTZIOffsetMinutes);
        // A result that is no date becomes Null, while a failure gives Empty.
        return user.IsDate() ? user : orlan::Variant::Null();
    } catch (...) {
        modErrorHandler::ReportCurrentRunOn("ARRMD012-005", ":- Error converting UTC to UserDate time.");
        return orlan::Variant();
    }
}

}  // namespace modSystemTimeZone

}  // namespace PrintLayouts
