#pragma once

namespace TableBinder {

// The kinds of grid a form grid drives; any other value is kept as given
// and binds nothing.
enum JANUSGRID_STYLE : long {
    enmDATAENTRY = 1,
    enmMAINTENANCE = 2,
    enmSEARCH = 3,
    enmLIST = 4,
    enmDROPDOWN = 5,
    enmDISPLAY = 6,
};

// The standard dropdown grids.
enum JANUSGRID_DROPDOWN_STYLE : long {
    enmSERVICE = 1,
    enmSERVICEITEM = 2,
    enmWORKTYPE = 3,
};

// The column styles, written into a column's tag as decimal text.
enum JANUSGRID_COLUMN_STYLE : long {
    enmDATE = 1,
    enmSERVICE_DROPDOWN = 2,
    enmTIME = 3,
    enmSERVICEITEM_DROPDOWN = 4,
    enmWORKTYPE_DROPDOWN = 5,
};

}  // namespace TableBinder
