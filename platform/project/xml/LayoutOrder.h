#pragma once

#include <string_view>

namespace orlan::project::xml {

// Where a child stands among the children of an element of the layout (the
// schema's order), so that a child added to an element read from a file
// goes where the layout puts it; -1 for a child the layout does not list
// there (a child of another tool's, or an element the layout has no order for).
int LayoutPosition(std::string_view parent, std::string_view child);

}  // namespace orlan::project::xml
