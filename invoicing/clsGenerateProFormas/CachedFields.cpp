#include "CachedFields.h"

#include <cstring>

namespace BillingEngine::proforma {

CachedFields::Slot& CachedFields::SlotOf(const char* name) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = (reinterpret_cast<std::uintptr_t>(name) >> 3) & mask;
    while (slots_[at].name != nullptr && slots_[at].name != name) at = (at + 1) & mask;
    return slots_[at];
}

void CachedFields::Grow() {
    std::vector<Slot> kept;
    kept.swap(slots_);
    slots_.assign(kept.size() * 2, Slot{});
    for (const Slot& slot : kept)
        if (slot.name != nullptr) SlotOf(slot.name) = slot;
}

orlan::data::Field& CachedFields::operator()(orlan::data::Recordset& rows, const char* name) {
    if (&rows != rows_) {
        Clear();
        rows_ = &rows;
    }
    Slot& slot = SlotOf(name);
    // The position is checked against the name: rows opened again may have
    // other columns. A name spelt otherwise than the column is found as
    // rows[name] finds it, every time.
    if (slot.name != nullptr && slot.position < rows.FieldCount()) {
        orlan::data::Field& field = rows.Fields(slot.position);
        if (std::strcmp(field.Name().c_str(), name) == 0) return field;
    }
    orlan::data::Field& field = rows[name];
    const long position = static_cast<long>(&field - &rows.Fields(0L));
    if (slot.name == nullptr) {
        slot = Slot{name, position};
        if (++used_ * 2 > slots_.size()) Grow();
    } else {
        slot.position = position;
    }
    return field;
}

void CachedFields::Clear() {
    slots_.assign(slots_.size(), Slot{});
    used_ = 0;
    rows_ = nullptr;
}

}  // namespace BillingEngine::proforma
