#pragma once

#include <functional>
#include <memory>
#include <string>

#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace orlan::report {
class Control;
}

namespace PrintLayouts {

// The time-zone service the component hands the work to: by default
// ZoneClock, one object a call.
class TimeZoneService {
public:
    virtual ~TimeZoneService() = default;
    virtual orlan::Date pGetUTCDate(const std::string& connectionText, bool changesImplemented,
                                    orlan::Date& gmtLastRead, orlan::Date& gmtOfServerAtLastRead) = 0;
    virtual orlan::Variant pConvertUTCToUserDate(const orlan::Variant& date, const orlan::Variant& time,
                                                 long userOffsetMinutes) = 0;
};
using TimeZoneServiceFactory = std::function<std::unique_ptr<TimeZoneService>()>;
// Installs the maker of the service; none puts ZoneClock back.
void SetTimeZoneServiceFactory(TimeZoneServiceFactory factory);

namespace modSystemTimeZone {

// The UTC date and time now; fills the text boxes given. The zero date
// after a reported failure.
orlan::Date GetUTCDate(orlan::report::Control* dateBox = nullptr, orlan::report::Control* timeBox = nullptr);
// The user's date and time, or Null when the service gives no date; Empty
// after a reported failure.
orlan::Variant ConvertUTCToUserDateTime(const orlan::Variant& utcDate, const orlan::Variant& utcTime);

}  // namespace modSystemTimeZone

}  // namespace PrintLayouts
