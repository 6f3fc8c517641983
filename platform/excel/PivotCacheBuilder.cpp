#include "PivotCacheBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "orlan/value/Conversions.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"

namespace orlan::excel::detail {
namespace {

// Texts longer than this are "long text" to the spreadsheet.
constexpr std::size_t kLongText = 255;

double NumberOf(const orlan::Variant& value) { return orlan::CDbl(value); }

std::string DateText(const orlan::Variant& value) {
    std::string text = orlan::IsoDateTime(orlan::CDate(value));
    if (text.size() > 10) text[10] = 'T';
    return text;
}

std::string NumberText(double number) { return fmt::format("{}", number); }

void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : XmlSafeText(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
}

// The key under which a field keeps an item: one per value, whatever the case of a text.
std::string ItemKey(const orlan::Variant& value, CacheValueKind kind) {
    switch (kind) {
    case CacheValueKind::Number: return "n" + NumberText(NumberOf(value));
    case CacheValueKind::Date: return "d" + NumberText(orlan::CDate(value).Serial());
    case CacheValueKind::Text: return "s" + orlan::FoldCase(orlan::CStr(value));
    case CacheValueKind::Boolean: return orlan::CBool(value) ? "b1" : "b0";
    case CacheValueKind::Missing: break;
    }
    return "m";
}

void SetTextAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_attribute(name) = value.c_str();
}

}  // namespace

CacheValueKind KindOfCacheValue(const orlan::Variant& value) {
    if (value.IsNull() || value.IsEmpty() || value.IsError()) return CacheValueKind::Missing;
    if (value.IsBoolean()) return CacheValueKind::Boolean;
    if (value.IsDate()) return CacheValueKind::Date;
    if (value.IsNumber()) {
        const double number = NumberOf(value);
        return std::isfinite(number) ? CacheValueKind::Number : CacheValueKind::Missing;
    }
    return CacheValueKind::Text;
}

int CompareCacheItems(const orlan::Variant& a, const orlan::Variant& b) {
    const CacheValueKind kindA = KindOfCacheValue(a);
    const CacheValueKind kindB = KindOfCacheValue(b);
    if (kindA != kindB) return kindA < kindB ? -1 : 1;
    auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (kindA) {
    case CacheValueKind::Number: return order(NumberOf(a), NumberOf(b));
    case CacheValueKind::Date: return order(orlan::CDate(a).Serial(), orlan::CDate(b).Serial());
    case CacheValueKind::Text: return orlan::CompareTextNoCase(orlan::CStr(a), orlan::CStr(b));
    case CacheValueKind::Boolean: return order(orlan::CBool(a), orlan::CBool(b));
    case CacheValueKind::Missing: break;
    }
    return 0;
}

std::string XmlSafeText(const std::string& text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        safe += c;
    }
    return safe;
}

CacheValueElement CacheValueElementOf(const orlan::Variant& value) {
    switch (KindOfCacheValue(value)) {
    case CacheValueKind::Missing: break;
    case CacheValueKind::Boolean: return {"b", orlan::CBool(value) ? "1" : "0"};
    case CacheValueKind::Date: return {"d", DateText(value)};
    case CacheValueKind::Number: return {"n", NumberText(NumberOf(value))};
    case CacheValueKind::Text: return {"s", orlan::CStr(value)};
    }
    return {"m", std::nullopt};
}

void AppendCacheValueXml(std::string& out, const orlan::Variant& value) {
    const CacheValueElement element = CacheValueElementOf(value);
    out += '<';
    out += element.name;
    if (element.v) {
        out += " v=\"";
        AppendEscaped(out, *element.v);
        out += '"';
    }
    out += "/>";
}

void AppendCacheValueNode(pugi::xml_node parent, const orlan::Variant& value) {
    const CacheValueElement element = CacheValueElementOf(value);
    pugi::xml_node node = parent.append_child(element.name);
    if (element.v) node.append_attribute("v") = XmlSafeText(*element.v).c_str();
}

PivotCacheBuilder::PivotCacheBuilder(std::vector<std::string> fieldNames, std::vector<bool> itemised)
    : fieldNames_(std::move(fieldNames)), itemised_(std::move(itemised)) {
    itemised_.resize(fieldNames_.size(), false);
    fields_.resize(fieldNames_.size());
    found_.assign(fieldNames_.size(), -1);
}

void PivotCacheBuilder::Note(Field& field, const orlan::Variant& value, CacheValueKind kind) {
    auto widen = [](bool& seen, double& least, double& most, double x) {
        least = seen ? std::min(least, x) : x;
        most = seen ? std::max(most, x) : x;
        seen = true;
    };
    switch (kind) {
    case CacheValueKind::Missing: field.blank = true; return;
    case CacheValueKind::Boolean: field.boolean = true; return;
    case CacheValueKind::Text: {
        field.text = true;
        if (value.IsString() && value.AsString().size() > kLongText) field.longText = true;
        return;
    }
    case CacheValueKind::Date: widen(field.date, field.minDate, field.maxDate, orlan::CDate(value).Serial()); return;
    case CacheValueKind::Number: {
        const double number = NumberOf(value);
        if (number != std::floor(number)) field.integers = false;
        widen(field.number, field.minNumber, field.maxNumber, number);
        return;
    }
    }
}

const std::vector<int>& PivotCacheBuilder::Add(const std::vector<orlan::Variant>& record, std::string& records) {
    static const orlan::Variant missing = orlan::Variant::Null();
    records += "<r>";
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        const orlan::Variant& value = f < record.size() ? record[f] : missing;
        const CacheValueKind kind = KindOfCacheValue(value);
        Field& field = fields_[f];
        Note(field, value, kind);
        if (!itemised_[f]) {
            AppendCacheValueXml(records, value);
            continue;
        }
        const auto [at, added] = field.itemByKey.try_emplace(ItemKey(value, kind), static_cast<int>(field.items.size()));
        if (added) field.items.push_back(value);
        found_[f] = at->second;
        records += at->second == 0 ? "<x/>" : "<x v=\"" + std::to_string(at->second) + "\"/>";
    }
    records += "</r>";
    ++recordCount_;
    return found_;
}

void PivotCacheBuilder::WriteCacheFields(pugi::xml_node cacheFields) const {
    cacheFields.append_attribute("count") = static_cast<unsigned>(fields_.size());
    for (std::size_t f = 0; f < fields_.size(); ++f) {
        const Field& field = fields_[f];
        pugi::xml_node node = cacheFields.append_child("cacheField");
        SetTextAttribute(node, "name", XmlSafeText(fieldNames_[f]));
        const bool onlyDates = field.date && !field.text && !field.number && !field.boolean;
        node.append_attribute("numFmtId") = onlyDates ? 14 : 0;

        // What the spreadsheet checks the records against: which kinds of value occur.
        pugi::xml_node shared = node.append_child("sharedItems");
        const int kinds = field.text + field.number + field.date + field.boolean;
        if (!field.text && !field.blank) shared.append_attribute("containsSemiMixedTypes") = "0";
        if (field.text + field.number + field.boolean == 0) shared.append_attribute("containsNonDate") = "0";
        if (field.date) shared.append_attribute("containsDate") = "1";
        if (!field.text) shared.append_attribute("containsString") = "0";
        if (kinds > 1) shared.append_attribute("containsMixedTypes") = "1";
        if (field.blank) shared.append_attribute("containsBlank") = "1";
        if (field.number) {
            shared.append_attribute("containsNumber") = "1";
            if (field.integers) shared.append_attribute("containsInteger") = "1";
            SetTextAttribute(shared, "minValue", NumberText(field.minNumber));
            SetTextAttribute(shared, "maxValue", NumberText(field.maxNumber));
        }
        if (field.date) {
            SetTextAttribute(shared, "minDate", DateText(orlan::Variant(orlan::Date(field.minDate))));
            SetTextAttribute(shared, "maxDate", DateText(orlan::Variant(orlan::Date(field.maxDate))));
        }
        if (field.longText) shared.append_attribute("longText") = "1";
        if (!itemised_[f]) continue;
        shared.append_attribute("count") = static_cast<unsigned>(field.items.size());
        for (const orlan::Variant& item : field.items) AppendCacheValueNode(shared, item);
    }
}

}  // namespace orlan::excel::detail
