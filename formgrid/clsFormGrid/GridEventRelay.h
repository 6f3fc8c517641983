#pragma once

#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/GridEvents.h"

namespace TableBinder {

// Hears the attached grid's events on behalf of its form grid.
class clsFormGrid::GridEventRelay : public orlan::grid::GridEvents {
public:
    explicit GridEventRelay(clsFormGrid& owner) : owner_(owner) {}

private:
    [[maybe_unused]] clsFormGrid& owner_;
};

}  // namespace TableBinder
