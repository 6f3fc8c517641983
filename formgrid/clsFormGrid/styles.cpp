// The style of each kind of grid.
#include "TableBinder/clsFormGrid.h"

namespace TableBinder {

// The grid keeps the settings it has until the styles of the kinds of grid are in place.
void clsFormGrid::ApplySystemPreferences() {}

}  // namespace TableBinder
