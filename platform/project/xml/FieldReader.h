#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "orlan/value/Date.h"

namespace orlan::project::xml {

// Reads the values of a plan document's elements and refuses one that does
// not read, naming the file, the element and where it stands in the file.
class FieldReader {
public:
    explicit FieldReader(std::string source) : source_(std::move(source)) {}

    // The document the offsets count in, for line numbers in the messages.
    void SetDocument(std::string_view text) { text_ = text; }
    // The element being read now: its name, offset in the document and, once read, its unique id.
    void SetPlace(std::string element, std::size_t offset) const;
    void SetPlaceUid(long uid) const { placeUid_ = uid; }
    void ClearPlace() const { place_.clear(); }

    [[noreturn]] void Fail(const std::string& what) const;

    static const char* Text(pugi::xml_node node, const char* name) { return node.child(name).text().get(); }
    static bool Has(pugi::xml_node node, const char* name) { return !node.child(name).empty(); }

    std::string String(pugi::xml_node node, const char* name) const { return Text(node, name); }
    long Integer(pugi::xml_node node, const char* name, long fallback = 0) const;
    std::optional<long> OptionalInteger(pugi::xml_node node, const char* name) const;
    double Number(pugi::xml_node node, const char* name, double fallback = 0) const;
    std::optional<double> OptionalNumber(pugi::xml_node node, const char* name) const;
    bool Flag(pugi::xml_node node, const char* name, bool fallback = false) const;
    std::optional<Date> OptionalDate(pugi::xml_node node, const char* name) const;
    Date DateText(std::string_view text, const char* name) const;
    // Work and durations, in minutes.
    double Work(pugi::xml_node node, const char* name, double fallback = 0) const;
    std::optional<double> OptionalWork(pugi::xml_node node, const char* name) const;
    int Minute(std::string_view text, const char* name) const;

    bool HasLines() const { return !text_.empty(); }
    // The line of an offset in the document, counted from 1.
    std::size_t LineOf(std::size_t offset) const;

private:
    [[noreturn]] void FailValue(const char* name, std::string_view text, const char* kind) const;

    std::string source_;
    std::string_view text_;
    mutable std::string place_;
    mutable std::size_t placeOffset_ = 0;
    mutable long placeUid_ = -1;
};

// Text of an element without the white space around it.
std::string_view TrimmedText(const char* text);

}  // namespace orlan::project::xml
