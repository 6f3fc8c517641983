#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "orlan/value/Variant.h"

namespace orlan::grid {

// The cancel object of an event: the grid hands the same object to every
// listener and looks at it when the event returns.
class GridCancel {
public:
    void Set(bool cancel = true) { cancelled_ = cancel; }
    bool IsSet() const { return cancelled_; }

private:
    bool cancelled_ = false;
};
using GridCancelPtr = std::shared_ptr<GridCancel>;

// The values of one unbound row, by column index, which the listener of
// UnboundReadData fills.
class RowValues {
public:
    const Variant& Value(int columnIndex) const;
    void SetValue(int columnIndex, const Variant& value) { values_[columnIndex] = value; }

private:
    std::map<int, Variant> values_;
};
using RowValuesPtr = std::shared_ptr<RowValues>;

// The grid's fifteen events, raised synchronously on the caller's thread.
// Arguments passed by reference are the grid's own variables: what a
// listener writes there is what the grid uses when the event returns.
class GridEvents {
public:
    virtual ~GridEvents() = default;
    virtual void DblClick() {}
    virtual void BeforeDelete(const GridCancelPtr& cancel) {}
    virtual void BeforeDeleteEX(long rowIndex, const Variant& bookmark, const GridCancelPtr& cancel) {}
    virtual void AfterDelete() {}
    virtual void BeforeColUpdate(long row, std::int16_t colIndex, const std::string& oldValue,
                                 const GridCancelPtr& cancel) {}
    virtual void AfterColUpdate(std::int16_t colIndex) {}
    virtual void BeforeUpdate(const GridCancelPtr& cancel) {}
    virtual void AfterUpdate() {}
    virtual void RowColChange(long lastRow, std::int16_t lastCol) {}
    virtual void KeyDown(std::int16_t& keyCode, std::int16_t& shift) {}
    // An unbound row's values: rowIndex and bookmark are its item number from 1.
    virtual void UnboundReadData(long rowIndex, const Variant& bookmark, const RowValuesPtr& values) {}
    virtual void ColResize(std::int16_t colIndex, long newColWidth, const GridCancelPtr& cancel) {}
    virtual void LeftColChange() {}
    virtual void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) {}
    virtual void SelectionChange() {}
};

}  // namespace orlan::grid
