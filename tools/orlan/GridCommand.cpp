#include "GridCommand.h"

#include "orlan/grid/GridLayout.h"

namespace orlan::host {

int ShowGridLayout(const std::string& file, std::ostream& out) {
    out << grid::LayoutText(grid::ReadLayoutFile(file));
    return 0;
}

}  // namespace orlan::host
