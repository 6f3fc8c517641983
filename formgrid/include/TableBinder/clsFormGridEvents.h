#pragma once

#include <cstdint>
#include <string>

#include "orlan/grid/GridEvents.h"
#include "orlan/value/Variant.h"

namespace TableBinder {

// What a form hears from its form grid: the attached grid's fifteen events,
// relayed as they come. The cancel and row-values objects are the grid's
// own, so setting Cancel cancels the grid's action; bookmarks and old values
// are copies; key and mouse arguments are the grid's own variables, so what
// the form writes there is what the grid goes on with.
class clsFormGridEvents {
public:
    virtual ~clsFormGridEvents() = default;
    virtual void FormGridDoubleClick() {}
    virtual void FormGridBeforeDelete(const orlan::grid::GridCancelPtr& Cancel) {}
    virtual void FormGridBeforeDeleteEX(long RowIndex, orlan::Variant Bookmark,
                                        const orlan::grid::GridCancelPtr& Cancel) {}
    virtual void FormGridAfterDelete() {}
    virtual void FormGridBeforeColUpdate(long Row, std::int16_t colindex, std::string OldValue,
                                         const orlan::grid::GridCancelPtr& Cancel) {}
    virtual void FormGridAfterColUpdate(std::int16_t colindex) {}
    virtual void FormGridBeforeUpdate(const orlan::grid::GridCancelPtr& Cancel) {}
    virtual void FormGridAfterUpdate() {}
    virtual void FormGridRowColChange(long LastRow, std::int16_t LastCol) {}
    virtual void FormGridKeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void FormGridUnboundReadData(long RowIndex, orlan::Variant Bookmark,
                                         const orlan::grid::RowValuesPtr& Values) {}
    virtual void FormGridColResize(std::int16_t colindex, long NewColWidth, const orlan::grid::GridCancelPtr& Cancel) {}
    virtual void FormGridLeftColChange() {}
    virtual void FormGridMouseDown(std::int16_t& Button, std::int16_t& Shift, float& x, float& y) {}
    virtual void FormGridSelectionChange() {}
};

}  // namespace TableBinder
