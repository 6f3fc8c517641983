#pragma once

// A pivot cache's fields and records, built record by record: what the
// cache definition says of each field (its items, the kinds of value it
// holds) and the records as the records part writes them.

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "orlan/value/Variant.h"

namespace orlan::excel::detail {

// The kinds of value a cache keeps, in the order a pivot table sorts them.
enum class CacheValueKind { Number, Date, Text, Boolean, Missing };
CacheValueKind KindOfCacheValue(const orlan::Variant& value);

// Items compare numbers and dates by value and texts without regard to case,
// as the spreadsheet does; a missing value sorts last. -1, 0 or 1.
int CompareCacheItems(const orlan::Variant& a, const orlan::Variant& b);

// Text as XML may hold it: control characters other than tab and line ends
// are left out (no spreadsheet reads them back).
std::string XmlSafeText(const std::string& text);

class PivotCacheBuilder {
public:
    // itemised[f]: the field's values are listed once as its items, and the
    // records point at them; other fields' values stand in the records.
    PivotCacheBuilder(std::vector<std::string> fieldNames, std::vector<bool> itemised);

    // Adds a record (one value per field, fewer are missing) and appends its
    // <r> element to records. Answers the item of each itemised field
    // (-1 for the others); texts that differ only in case are one item, under
    // the spelling met first.
    const std::vector<int>& Add(const std::vector<orlan::Variant>& record, std::string& records);

    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    bool Itemised(std::size_t field) const { return itemised_[field]; }
    const std::vector<orlan::Variant>& Items(std::size_t field) const { return fields_[field].items; }
    std::size_t RecordCount() const { return recordCount_; }

    // Fills <cacheFields>: a <cacheField> for each field, with the kinds of
    // value it holds and, when itemised, its items.
    void WriteCacheFields(pugi::xml_node cacheFields) const;

private:
    struct Field {
        std::vector<orlan::Variant> items;
        std::unordered_map<std::string, int> itemByKey;
        bool blank = false, text = false, number = false, date = false, boolean = false;
        bool integers = true, longText = false;
        double minNumber = 0, maxNumber = 0, minDate = 0, maxDate = 0;
    };
    void Note(Field& field, const orlan::Variant& value, CacheValueKind kind);

    std::vector<std::string> fieldNames_;
    std::vector<bool> itemised_;
    std::vector<Field> fields_;
    std::vector<int> found_;
    std::size_t recordCount_ = 0;
};

// A value as a record or item element: <n v=""/>, <d v=""/>, <s v=""/>, <b v=""/> or <m/>.
struct CacheValueElement {
    const char* name;
    std::optional<std::string> v;
};
CacheValueElement CacheValueElementOf(const orlan::Variant& value);
void AppendCacheValueXml(std::string& out, const orlan::Variant& value);
void AppendCacheValueNode(pugi::xml_node parent, const orlan::Variant& value);

}  // namespace orlan::excel::detail
