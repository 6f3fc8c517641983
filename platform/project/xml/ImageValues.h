#pragma once

#include <optional>
#include <string>

#include "orlan/value/Date.h"
#include "xml/ItemImage.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {

// Values of images, in the layout's text forms.

inline ImageValue TextValue(const char* name, std::string text) { return {name, std::move(text)}; }
// A text that is not written while it is empty.
inline ImageValue OptionalText(const char* name, const std::string& text) {
    return {name, text.empty() ? std::nullopt : std::optional<std::string>(text)};
}
inline ImageValue IntegerValue(const char* name, long value) { return {name, std::to_string(value)}; }
inline ImageValue FlagValue(const char* name, bool value) { return {name, value ? "1" : "0"}; }
inline ImageValue NumberValue(const char* name, double value) { return {name, FormatNumber(value)}; }
inline ImageValue WorkValue(const char* name, double minutes) { return {name, FormatDuration(minutes)}; }
inline ImageValue DateValueOf(const char* name, Date date) { return {name, FormatDateTime(date)}; }
inline ImageValue OptionalDateValue(const char* name, const std::optional<Date>& date) {
    return {name, date ? std::optional<std::string>(FormatDateTime(*date)) : std::nullopt};
}
inline ImageValue NoValue(const char* name) { return {name, std::nullopt}; }
inline ImageValue MarkupValue(const char* name, std::optional<std::string> markup) { return {name, std::move(markup), true}; }

}  // namespace orlan::project::xml
