#pragma once

#include <string>

#include "orlan/grid/GridCodes.h"

namespace orlan::grid {

class Grid;

// Every setting of one column. Index and position are kept by the grid.
struct GridColumn {
    std::string key;
    std::string caption;
    std::string dataField;
    std::string tag;
    std::string format;
    long editType = kEditTextBox;
    long sortType = kSortTypeAuto;
    long textAlignment = kAlignGeneral;
    long headerAlignment = kAlignGeneral;
    long width = kDefaultColumnWidth;
    bool visible = true;
    bool selectable = true;
    bool wordWrap = false;
    long aggregateFunction = 0;
    std::string totalFormat;
    std::string totalPrefix;
    long nullBehaviour = 0;
    long columnKind = kColumnKindNormal;
    // The dropdown grid the column edits through; recorded only.
    Grid* dropDown = nullptr;
};

}  // namespace orlan::grid
