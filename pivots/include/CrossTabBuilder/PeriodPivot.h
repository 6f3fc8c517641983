#pragma once

#include <string>

#include "CrossTabBuilder/PivotClass.h"
#include "orlan/value/Variant.h"

namespace CrossTabBuilder {

// A pivot copied whole from its view for the company of the caller context
// and an inclusive range of financial periods (FromFinancialYear and
// FromPeriod to ToFinancialYear and ToPeriod of the criteria row), compared
// as the text of the year followed by the two-digit period.
class PeriodPivot : public PivotClass {
public:
    using PivotClass::PivotClass;

protected:
    orlan::data::Statement BuildInsert(orlan::data::Recordset& criteria) override;
};

// The bound of a year and a period as the views' YearPeriod writes it: the
// year's text followed by the period's, a one-digit period padded to two; a
// Null part adds nothing. Raises when both are Null.
std::string PeriodBound(const orlan::Variant& year, const orlan::Variant& period);

}  // namespace CrossTabBuilder
