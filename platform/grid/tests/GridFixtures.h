#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orlan/grid/Grid.h"

namespace orlan::grid::testing {

// Writes down every event the grid raises, by name with its arguments.
class EventRecorder : public GridEvents {
public:
    std::vector<std::string> events;
    // Cancel these events when they come.
    std::vector<std::string> cancel;

    void DblClick() override { events.push_back("DblClick"); }
    void BeforeDelete(const GridCancelPtr& c) override { Note("BeforeDelete", c); }
    void BeforeDeleteEX(long rowIndex, const Variant& bookmark, const GridCancelPtr& c) override {
        Note("BeforeDeleteEX " + std::to_string(rowIndex) + " " + std::to_string(bookmark.AsLong()), c);
    }
    void AfterDelete() override { events.push_back("AfterDelete"); }
    void BeforeColUpdate(long row, std::int16_t colIndex, const std::string& oldValue, const GridCancelPtr& c) override {
        Note("BeforeColUpdate " + std::to_string(row) + " " + std::to_string(colIndex) + " " + oldValue, c);
    }
    void AfterColUpdate(std::int16_t colIndex) override { events.push_back("AfterColUpdate " + std::to_string(colIndex)); }
    void BeforeUpdate(const GridCancelPtr& c) override { Note("BeforeUpdate", c); }
    void AfterUpdate() override { events.push_back("AfterUpdate"); }
    void RowColChange(long lastRow, std::int16_t lastCol) override {
        events.push_back("RowColChange " + std::to_string(lastRow) + " " + std::to_string(lastCol));
    }
    void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override {
        events.push_back("KeyDown " + std::to_string(keyCode));
        if (swallowKeys) keyCode = 0;
    }
    void ColResize(std::int16_t colIndex, long width, const GridCancelPtr& c) override {
        Note("ColResize " + std::to_string(colIndex) + " " + std::to_string(width), c);
    }
    void LeftColChange() override { events.push_back("LeftColChange"); }
    void MouseDown(std::int16_t& button, std::int16_t& shift, float& x, float& y) override {
        events.push_back("MouseDown");
        if (moveMouseToY) y = *moveMouseToY;
        if (releaseButton) button = 0;
    }
    void SelectionChange() override { events.push_back("SelectionChange"); }

    bool swallowKeys = false;
    std::optional<float> moveMouseToY;
    bool releaseButton = false;

private:
    void Note(const std::string& event, const GridCancelPtr& c) {
        events.push_back(event);
        for (const std::string& name : cancel)
            if (event.rfind(name, 0) == 0) c->Set();
    }
};

// An unbound grid of work rows: customer, project, hours, one row per entry.
struct WorkRow {
    std::string customer;
    std::string project;
    double hours;
};

class UnboundRows : public GridEvents {
public:
    explicit UnboundRows(std::vector<WorkRow> rows) : rows_(std::move(rows)) {}
    void UnboundReadData(long rowIndex, const Variant& bookmark, const RowValuesPtr& values) override {
        const WorkRow& row = rows_.at(static_cast<std::size_t>(rowIndex - 1));
        values->SetValue(1, row.customer);
        values->SetValue(2, row.project);
        values->SetValue(3, row.hours);
    }

private:
    std::vector<WorkRow> rows_;
};

inline void AddWorkColumns(Grid& grid) {
    grid.AddColumn("Customer", "Customer", kEditTextBox, kColumnKindNormal);
    grid.AddColumn("Project", "Project", kEditTextBox, kColumnKindNormal);
    grid.AddColumn("Hours", "Hours", kEditTextBox, kColumnKindNormal);
}

}  // namespace orlan::grid::testing
