/*
 * Turns the text of elements into typed values and raises a project error for text that does not
 * parse. The optional readers keep a missing element, which gives no value, apart from a bad one,
 * which fails; Integer, Number and Work put their fallback on top of them. Every failure ends in
 * Fail, which adds the place last recorded, so SetPlace has to be called before an element's
 * values are read.
 */
#include "xml/FieldReader.h"

#include <algorithm>
#include <cstring>

#include "orlan/project/Errors.h"
#include "xml/XmlValues.h"

namespace orlan::project::xml {

// The result is a view into the caller's characters and is valid only as long as they are.
std::string_view TrimmedText(const char* text) {
    std::string_view value(text);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!value.empty() && space(value.front())) value.remove_prefix(1);
    while (!value.empty() && space(value.back())) value.remove_suffix(1);
    return value;
}

void FieldReader::SetPlace(std::string element, std::size_t offset) const {
    place_ = std::move(element);
    placeOffset_ = offset;
    // Forgets the previous element's UID, so a message never pairs it with the new element.
    // SetPlaceUid therefore has to come after SetPlace.
    placeUid_ = -1;
}

std::size_t FieldReader::LineOf(std::size_t offset) const {
    offset = std::min(offset, text_.size());
    return 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

void FieldReader::Fail(const std::string& what) const {
    std::string message = "The plan file " + source_ + " cannot be read: " + what;
    if (!place_.empty()) {
        message += " (the <" + place_ + ">";
        if (placeUid_ >= 0) message += " with UID " + std::to_string(placeUid_);
        // Without SetDocument there is no text to count in, and the message names the element but
        // no line.
        if (!text_.empty()) message += " at line " + std::to_string(LineOf(placeOffset_));
        message += ")";
    }
    RaiseProjectError(err::MethodFailed, message);
}

void FieldReader::FailValue(const char* name, std::string_view text, const char* kind) const {
    // A value is quoted as far as it reads: a fault in a file should not flood the message.
    std::string shown(text.substr(0, 80));
    if (text.size() > 80) shown += "...";
    Fail(std::string("<") + name + "> holds \"" + shown + "\", which is no " + kind);
}

long FieldReader::Integer(pugi::xml_node node, const char* name, long fallback) const {
    return OptionalInteger(node, name).value_or(fallback);
}

std::optional<long> FieldReader::OptionalInteger(pugi::xml_node node, const char* name) const {
    // Only a missing element gives no value here; one that is present but blank goes on to the
    // parser.
    if (!Has(node, name)) return std::nullopt;
    const std::string_view text = TrimmedText(Text(node, name));
    const auto value = ParseInteger(text);
    if (!value) FailValue(name, text, "whole number");
    return value;
}

double FieldReader::Number(pugi::xml_node node, const char* name, double fallback) const {
    return OptionalNumber(node, name).value_or(fallback);
}

std::optional<double> FieldReader::OptionalNumber(pugi::xml_node node, const char* name) const {
    if (!Has(node, name)) return std::nullopt;
    const std::string_view text = TrimmedText(Text(node, name));
    const auto value = ParseNumber(text);
    if (!value) FailValue(name, text, "number");
    return value;
}

bool FieldReader::Flag(pugi::xml_node node, const char* name, bool fallback) const {
    if (!Has(node, name)) return fallback;
    const std::string_view text = TrimmedText(Text(node, name));
    const auto value = ParseBoolean(text);
    if (!value) FailValue(name, text, "Boolean");
    // FailValue does not return, so a value is present here.
    return *value;
}

std::optional<Date> FieldReader::OptionalDate(pugi::xml_node node, const char* name) const {
    if (!Has(node, name)) return std::nullopt;
    const std::string_view text = TrimmedText(Text(node, name));
    // An empty date element counts as no date, unlike blank text in the number, flag and work
    // readers.
    if (text.empty()) return std::nullopt;
    return DateText(text, name);
}

Date FieldReader::DateText(std::string_view text, const char* name) const {
    // The view may not be null-terminated, so it is copied for TrimmedText. The copy lasts until
    // this full expression ends; keeping the trimmed view in a variable would leave it dangling.
    const auto value = ParseDateTime(TrimmedText(std::string(text).c_str()));
    if (!value) FailValue(name, text, "date");
    return *value;
}

double FieldReader::Work(pugi::xml_node node, const char* name, double fallback) const {
    return OptionalWork(node, name).value_or(fallback);
}

std::optional<double> FieldReader::OptionalWork(pugi::xml_node node, const char* name) const {
    if (!Has(node, name)) return std::nullopt;
    const std::string_view text = TrimmedText(Text(node, name));
    const auto value = ParseDuration(text);
    if (!value) FailValue(name, text, "duration");
    return value;
}

// Takes text the caller already has; name serves only the error message.
int FieldReader::Minute(std::string_view text, const char* name) const {
    const auto value = ParseTime(TrimmedText(std::string(text).c_str()));
    if (!value) FailValue(name, text, "time of day");
    return *value;
}

}  // namespace orlan::project::xml
