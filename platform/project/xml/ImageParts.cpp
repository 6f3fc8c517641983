#include "orlan/value/Conversions.h"
#include "xml/FieldReader.h"
#include "xml/ImageValues.h"
#include "xml/Layout.h"
#include "xml/PlanImages.h"

namespace orlan::project::xml {

using namespace model;
// The plan model's calendar, not the object model's of the same name.
using model::BaseCalendar;

namespace {

std::string IntegerKey(pugi::xml_node element, const char* child) {
    const auto value = ParseInteger(TrimmedText(element.child(child).text().get()));
    return value ? std::to_string(*value) : std::string();
}

std::string BaselineKey(pugi::xml_node element) { return IntegerKey(element, "Number"); }
std::string FieldKey(pugi::xml_node element) { return IntegerKey(element, "FieldID"); }

}  // namespace

std::string VariantText(const Variant& value) {
    if (value.IsBoolean()) return value.AsBoolean() ? "1" : "0";
    if (value.IsDate()) return FormatDateTime(value.AsDate());
    if (value.IsNumber()) return FormatNumber(CDbl(value));
    if (value.IsEmpty() || value.IsNull()) return "";
    return CStr(value);
}

ImageList BaselineList(const Baselines& baselines) {
    ImageList list{nullptr, "Baseline", &BaselineKey, {}};
    for (std::size_t n = 0; n < baselines.size(); ++n) {
        if (baselines[n].work == 0 && baselines[n].cost == 0) continue;
        list.entries.push_back({std::to_string(n),
                                {IntegerValue("Number", static_cast<long>(n)), WorkValue("Work", baselines[n].work),
                                 NumberValue("Cost", baselines[n].cost)}});
    }
    return list;
}

ImageList CustomValueList(const std::map<long, Variant>& custom) {
    ImageList list{nullptr, "ExtendedAttribute", &FieldKey, {}};
    for (const auto& [id, value] : custom)
        list.entries.push_back({std::to_string(id), {IntegerValue("FieldID", id), TextValue("Value", VariantText(value))}});
    return list;
}

void AddSeries(ItemImage& image, SeriesOwner owner, const SeriesSet& series) {
    for (const auto& [id, days] : series.All()) {
        const int type = TimephasedType(owner, id);
        if (type > 0 && type != kRemainingWorkType && !days.Empty()) image.series[type] = {days, id.IsCost()};
    }
}

long CalendarUid(const PlanData& plan, const std::string& name) {
    const BaseCalendar* calendar = plan.FindCalendar(name);
    return calendar == nullptr ? -1 : calendar->uid;
}

}  // namespace orlan::project::xml
