#pragma once

// What the two kinds of item row share: the row begun with its logon and
// group, its G/L codes, the project's detail levels, and its saving.

#include <string>

#include "Generation.h"
#include "Support.h"

namespace BillingEngine::proforma {

// Begins a row of the current group in the item detail table, opened for adding.
orlan::data::Recordset& OpenItemRow(Generation& g);
// The income, discount and tax-collected codes, when G/L codes are mandatory
// and the record has a project and a code group; an empty word looks none up.
void SetItemGLCodes(Generation& g, orlan::data::Recordset& row, const std::string& itemTypeWord,
                    const orlan::Variant& taxCode);
// The project's four detail levels; raises when the project does not exist.
void SetItemDetailLevels(Generation& g, orlan::data::Recordset& row);
// Saves the row, then counts it in the group's lines, totals and project dates.
void SaveItemRow(Generation& g, orlan::data::Recordset& row);
// Gives up a row begun and not saved.
void GiveUpRow(Generation& g);

}  // namespace BillingEngine::proforma
