/*
 * Stores named settings in a vector and converts them to and from a line-based text file. Writes
 * go through Put, which refuses names and value types that the text form cannot carry, so problems
 * show when a value is written and not when the bag is saved. Reads look the entry up and fall
 * back to the default only when it is absent. Loading runs the file's text through FromText, which
 * adds each entry with the same Put, and errors gain the line number and then the file path on the
 * way out.
 */
#include "orlan/controls/PropertyBag.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

#include "PropertyText.h"
#include "orlan/files/ReplacingFile.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::controls {
namespace {

[[noreturn]] void RaiseBagError(long number, std::string description) {
    Raise(number, std::move(description), kPropertyBagErrorSource);
}

// A name has to survive as the part of a line before '='. An '=' inside it would end it early, a
// leading '#' would turn the line into a comment, and a line feed would split it.
void CheckName(std::string_view name) {
    const bool bad = name.empty() || name.front() == '#' || name.front() == ' ' || name.back() == ' ' ||
                     std::ranges::any_of(name, [](char c) { return c == '=' || static_cast<unsigned char>(c) < 0x20; });
    if (bad) Raise(orlan::err::InvalidProcedureCall, fmt::format("\"{}\" cannot name a property bag entry", name),
                   kPropertyBagErrorSource);
}

// Runs one conversion for the typed readers. Whatever RuntimeError the conversion raises comes out
// as TypeMismatch with the entry's name and the wanted kind, the first description being kept at
// the end of the message.
template <typename Convert>
auto Converted(std::string_view name, const PropertyBag::Value& value, const char* kind, Convert convert) {
    const auto* variant = std::get_if<Variant>(&value);
    if (variant == nullptr)
        RaiseBagError(err::TypeMismatch, fmt::format("The property bag's entry \"{}\" holds a font, not a {}", name, kind));
    try {
        return convert(*variant);
    } catch (const RuntimeError& e) {
        RaiseBagError(err::TypeMismatch,
                      fmt::format("The property bag's entry \"{}\" holds no {}: {}", name, kind, e.Description()));
    }
}

}  // namespace

// The pointer leads into entries_, so it holds only until the bag is next changed.
const PropertyBag::Entry* PropertyBag::Find(std::string_view name) const {
    auto found = std::ranges::find_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.name, name); });
    return found == entries_.end() ? nullptr : &*found;
}

// Both checks come before any change, so a refused write leaves the bag as it was. A replaced
// entry keeps its position and its first spelling: writing "caption" over "Caption" changes only
// the value.
void PropertyBag::Put(std::string_view name, Value value) {
    CheckName(name);
    if (const auto* variant = std::get_if<Variant>(&value)) detail::CheckStorable(name, *variant);
    auto found = std::ranges::find_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.name, name); });
    if (found != entries_.end()) found->value = std::move(value);
    else entries_.push_back(Entry{std::string(name), std::move(value)});
}

void PropertyBag::Remove(std::string_view name) {
    std::erase_if(entries_, [&](const Entry& e) { return EqualsNoCase(e.name, name); });
}

// Gives the stored variant back unconverted, whatever type it has.
Variant PropertyBag::ReadProperty(std::string_view name, const Variant& defaultValue) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) return defaultValue;
    if (const auto* variant = std::get_if<Variant>(&entry->value)) return *variant;
    RaiseBagError(err::TypeMismatch, fmt::format("The property bag's entry \"{}\" holds a font", name));
}

// The default covers only a missing entry; one that is there but does not convert raises an error,
// as in the other typed readers.
bool PropertyBag::ReadBoolean(std::string_view name, bool defaultValue) const {
    const Entry* entry = Find(name);
    return entry ? Converted(name, entry->value, "Boolean", [](const Variant& v) { return CBool(v); }) : defaultValue;
}

std::int16_t PropertyBag::ReadInteger(std::string_view name, std::int16_t defaultValue) const {
    const Entry* entry = Find(name);
    return entry ? Converted(name, entry->value, "Integer", [](const Variant& v) { return CInt(v); }) : defaultValue;
}

std::int32_t PropertyBag::ReadLong(std::string_view name, std::int32_t defaultValue) const {
    const Entry* entry = Find(name);
    return entry ? Converted(name, entry->value, "Long", [](const Variant& v) { return CLng(v); }) : defaultValue;
}

std::string PropertyBag::ReadString(std::string_view name, std::string_view defaultValue) const {
    const Entry* entry = Find(name);
    return entry ? Converted(name, entry->value, "String", [](const Variant& v) { return CStr(v); })
                 : std::string(defaultValue);
}

Font PropertyBag::ReadFont(std::string_view name, const Font& defaultValue) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) return defaultValue;
    if (const auto* font = std::get_if<Font>(&entry->value)) return *font;
    RaiseBagError(err::TypeMismatch, fmt::format("The property bag's entry \"{}\" holds no font", name));
}

void PropertyBag::WriteProperty(std::string_view name, const Variant& value) { Put(name, value); }

void PropertyBag::WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) {
    // A string and a non-string never count as the same here, even if the variants compare equal,
    // so a value that differs from its default in being text is still stored.
    if (value == defaultValue && value.IsString() == defaultValue.IsString()) {
        // Remove does not check names, so this makes a bad name raise whether or not the value is
        // the default.
        CheckName(name);
        Remove(name);
        return;
    }
    Put(name, value);
}

void PropertyBag::WriteFont(std::string_view name, const Font& value, const Font& defaultValue) {
    if (value == defaultValue) {
        CheckName(name);
        Remove(name);
        return;
    }
    Put(name, value);
}

std::string PropertyBag::ToText() const {
    std::string text;
    for (const Entry& entry : entries_) text += entry.name + "=" + PropertyValueText(entry.value) + "\n";
    return text;
}

PropertyBag PropertyBag::FromText(std::string_view text) {
    PropertyBag bag;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line feed. Then end is the text's size, start becomes one more
        // than that, and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number in an error matches what a text
        // editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        try {
            // Only the first '=' divides the line, so a value may contain more of them.
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) throw detail::LineError("it has no '='");
            const std::string_view name = line.substr(0, equals);
            // Put would quietly replace the earlier entry, so repeats are caught first. Contains
            // ignores case, which makes "Left" and "LEFT" a repeat.
            if (bag.Contains(name)) throw detail::LineError(fmt::format("\"{}\" is there twice", name));
            bag.Put(name, detail::ParseValue(line.substr(equals + 1)));
        } catch (const detail::LineError& e) {
            RaiseBagError(err::InvalidFileFormat, fmt::format("Line {} of the property bag cannot be read: {}", lineNumber, e.what()));
        } catch (const RuntimeError& e) {
            // A name that CheckName refuses, such as one with a space before the '=', ends up here
            // and is reported as a format error of its line.
            RaiseBagError(err::InvalidFileFormat,
                          fmt::format("Line {} of the property bag cannot be read: {}", lineNumber, e.Description()));
        }
    }
    return bag;
}

void PropertyBag::SaveToFile(const std::filesystem::path& file) const {
    // The text is complete before the file is touched, so an error while building it leaves the
    // disk alone. FromText skips the heading as a comment.
    const std::string text = "# Property bag\n" + ToText();
    files::ReplacingFile saving(file, {err::PathFileAccessError, kPropertyBagErrorSource,
                                       "The property bag cannot be saved to " + file.string()});
    saving.Write(text);
    saving.Sync();
    saving.Commit();
}

PropertyBag PropertyBag::LoadFromFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code passed in, a failed status query does not throw but counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(file, ec))
        RaiseBagError(err::FileNotFound, fmt::format("There is no property bag file {}", file.string()));
    // Binary mode leaves line ends as they are; FromText drops the carriage returns itself.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that could not be opened has failed without reaching its end and raises here. An
    // empty file sets the fail bit on content, not on in, and loads as an empty bag.
    if (!in && !in.eof())
        RaiseBagError(err::PathFileAccessError, fmt::format("The property bag file {} cannot be read", file.string()));
    try {
        return FromText(content.str());
    } catch (const RuntimeError& e) {
        // The error number is kept, and only the path is put in front of the description.
        RaiseBagError(e.Number(), fmt::format("{}: {}", file.string(), e.Description()));
    }
}

}  // namespace orlan::controls
