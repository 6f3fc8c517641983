#include "CellText.h"

#include "orlan/grid/GridCodes.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/Format.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::grid {

namespace {

bool IsBlank(const Variant& v) { return v.IsNull() || v.IsEmpty() || v.IsMissing(); }

int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int CompareText(const Variant& a, const Variant& b) { return CompareTextNoCase(CStr(a), CStr(b)); }

}  // namespace

std::string CellText(const Variant& value, const GridColumn& column) {
    if (IsBlank(value)) return {};
    if (!column.format.empty()) return Format(value, column.format);
    return CStr(value);
}

int CompareCells(const Variant& a, const Variant& b, long sortType) {
    if (IsBlank(a) || IsBlank(b)) return (IsBlank(a) ? 0 : 1) - (IsBlank(b) ? 0 : 1);
    try {
        switch (sortType) {
        case kSortTypeNumeric: return Sign(CDbl(a) - CDbl(b));
        case kSortTypeDate: return Sign(CDate(a).Serial() - CDate(b).Serial());
        case kSortTypeText: return CompareText(a, b);
        default: break;
        }
        if (const auto order = Compare(a, b, true)) return *order;
    } catch (const RuntimeError&) {
        // A value of another kind than its column's sorts as its text; a sort
        // compares many, so the conversion's failure is answered, not logged.
        return CompareText(a, b);
    }
    return CompareText(a, b);
}

bool MeetsCondition(const Variant& value, long condition, const Variant& value1, const Variant& value2) {
    if (IsBlank(value)) return condition == kConditionEqual && IsBlank(value1);
    if (IsBlank(value1)) return condition == kConditionNotEqual;
    const int order = CompareCells(value, value1, kSortTypeAuto);
    switch (condition) {
    case kConditionEqual: return order == 0;
    case kConditionNotEqual: return order != 0;
    case kConditionGreaterThan: return order > 0;
    case kConditionGreaterOrEqual: return order >= 0;
    case kConditionLessThan: return order < 0;
    case kConditionLessOrEqual: return order <= 0;
    case kConditionBeginsWith: return StartsWithNoCase(CStr(value), CStr(value1));
    case kConditionContains: return ContainsNoCase(CStr(value), CStr(value1));
    default: return false;
    }
}

}  // namespace orlan::grid
