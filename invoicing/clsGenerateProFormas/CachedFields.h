#pragma once

// Fields of recordsets that a walk reads for every row, each found by its
// name once: a look-up by name works through the name every time, and the
// walk asks the same few dozen names of thousands of rows. A name is kept
// by the address of its text, so only names spelt in the code belong here.
// The positions found hold on every recordset of the same column names, so
// one keeper serves rows of one shape opened one after another.

#include <cstdint>
#include <memory>
#include <vector>

#include "orlan/data/Recordset.h"

namespace BillingEngine::proforma {

class CachedFields {
public:
    // The field of that name, as rows[name] finds it.
    orlan::data::Field& operator()(orlan::data::Recordset& rows, const char* name) {
        if (rows.ColumnNames() == names_ && names_)
            if (const Slot& slot = SlotOf(name); slot.name != nullptr) return rows.Fields(slot.position);
        return Find(rows, name);
    }
    void Clear();

private:
    struct Slot {
        const char* name = nullptr;
        long position = 0;
    };
    Slot& SlotOf(const char* name) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = (reinterpret_cast<std::uintptr_t>(name) >> 3) & mask;
        while (slots_[at].name != nullptr && slots_[at].name != name) at = (at + 1) & mask;
        return slots_[at];
    }
    orlan::data::Field& Find(orlan::data::Recordset& rows, const char* name);
    void Grow();

    // The column names the positions were found on, held so that no other names take their address.
    std::shared_ptr<const orlan::data::ResultNames> names_;
    // Open addressing by the text's address, a power of two slots, at most half full.
    std::vector<Slot> slots_ = std::vector<Slot>(128);
    std::size_t used_ = 0;
};

}  // namespace BillingEngine::proforma
