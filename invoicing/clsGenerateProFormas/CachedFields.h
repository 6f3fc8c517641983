#pragma once

// Fields of a recordset that a walk reads for every row, each found by its
// name once: a look-up by name works through the name every time, and the
// walk asks the same few dozen names of thousands of rows. A name is kept
// by the address of its text, so only names spelt in the code belong here.

#include <cstdint>
#include <vector>

#include "orlan/data/Recordset.h"

namespace BillingEngine::proforma {

class CachedFields {
public:
    // The field of that name, as rows[name] finds it.
    orlan::data::Field& operator()(orlan::data::Recordset& rows, const char* name);
    void Clear();

private:
    struct Slot {
        const char* name = nullptr;
        long position = 0;
    };
    Slot& SlotOf(const char* name);
    void Grow();

    const orlan::data::Recordset* rows_ = nullptr;
    // Open addressing by the text's address, a power of two slots, at most half full.
    std::vector<Slot> slots_ = std::vector<Slot>(128);
    std::size_t used_ = 0;
};

}  // namespace BillingEngine::proforma
