#include "CachedFields.h"

namespace BillingEngine::proforma {

void CachedFields::Grow() {
    std::vector<Slot> kept;
    kept.swap(slots_);
    slots_.assign(kept.size() * 2, Slot{});
    for (const Slot& slot : kept)
        if (slot.name != nullptr) SlotOf(slot.name) = slot;
}

orlan::data::Field& CachedFields::Find(orlan::data::Recordset& rows, const char* name) {
    // Rows of other columns: what was found before does not hold on them.
    if (rows.ColumnNames() != names_) Clear();
    orlan::data::Field& field = rows[name];
    names_ = rows.ColumnNames();
    SlotOf(name) = Slot{name, static_cast<long>(&field - &rows.Fields(0L))};
    if (++used_ * 2 > slots_.size()) Grow();
    return field;
}

void CachedFields::Clear() {
    slots_.assign(slots_.size(), Slot{});
    used_ = 0;
    names_.reset();
}

}  // namespace BillingEngine::proforma
