#pragma once

#include <string>
#include <vector>

#include "TableBinder/TableBinder.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/Grid.h"
#include "orlan/testkit/ComponentTest.h"

namespace TableBinder::testing {

// A form with one grid and its form grid, over a database holding three
// service units.
class FormGridTest : public orlan::testkit::ComponentTest {
protected:
    FormGridTest() {
        // The component outlives each test's database: start every test without a connection.
        orlan::testkit::ForgetConnection(ThisComponent());
        db.Connection()->Execute(
            "INSERT INTO ServiceUnits (ServiceUnit, Description, Minutes) VALUES "
            "('DAY', 'Day', 480), ('HOUR', 'Hour', 60), ('WEEK', 'Week', 2400)");
    }

    // The front-end's initialise call, with the test's caller context.
    void Initialise(clsFormGrid& formGrid, const orlan::data::ConnectionPtr& callersConnection = nullptr) {
        connectionText = context.vstrDatabaseConnection;
        formGrid.pInitializeFormGrid(connectionText, context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                     context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                     context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                     context.vstrOrlanBuildDate, 1, "AUD", callersConnection);
    }

    // Columns as a form lays them out: key, caption, edit type, visible.
    void AddColumn(const std::string& key, long editType, bool visible = true) {
        const int index = grid.AddColumn(key, key, editType, orlan::grid::kColumnKindNormal);
        grid.ChangeColumn(index, "Column.DataField", [&](orlan::grid::GridColumn& c) {
            c.dataField = key;
            c.visible = visible;
        });
    }

    std::string connectionText;
    orlan::grid::Grid grid;
};

// The form's form grid over the service units' three columns.
class ServiceUnitsGridTest : public FormGridTest {
protected:
    // Initialises the form grid and lays out the grid's columns as the form does.
    void LayOutServiceUnits() {
        Initialise(formGrid);
        for (const char* key : {"ServiceUnit", "Minutes", "Description"}) AddColumn(key, orlan::grid::kEditTextBox);
    }
    // The grid handed to the form grid, initialised as the grid type, bound to the three service units.
    void LoadServiceUnits(long gridType) {
        formGrid.Grid(&grid);
        ASSERT_TRUE(formGrid.InitialiseFormGrid(gridType));
        ASSERT_TRUE(formGrid.LoadFormGridRecordset(
            "SELECT ServiceUnit, Minutes, Description FROM ServiceUnits ORDER BY ServiceUnit"));
    }

    clsFormGrid formGrid;
};

}  // namespace TableBinder::testing
