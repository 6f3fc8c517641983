#pragma once

#include <map>
#include <string>
#include <vector>

#include "FormGridFixture.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace TableBinder::testing {

// A settings row, column by column.
using PreferenceRow = std::map<std::string, orlan::Variant>;

// The column list of the quote search grid as the form lays it out.
inline constexpr const char* kLaidOutColumns = "|QuoteNumber|1|1200|CustomerCode|2|1200|QuoteDescription|3|1200";

// A column as a form lays it out, shown or hidden.
inline void AddColumnTo(orlan::grid::Grid& onGrid, const std::string& key, bool visible) {
    const int index = onGrid.AddColumn(key, key, orlan::grid::kEditNone, orlan::grid::kColumnKindNormal);
    onGrid.ChangeColumn(index, "Column.DataField", [&](orlan::grid::GridColumn& c) {
        c.dataField = key;
        c.visible = visible;
    });
}

// A table or column out of the way for one test: renamed, and named back at
// the end (a server's test database keeps its schema from test to test).
class RenamedForTest {
public:
    RenamedForTest(orlan::data::Connection& connection, std::string table, std::string column = {})
        : connection_(connection), table_(std::move(table)), column_(std::move(column)) {
        connection_.Execute(column_.empty() ? "ALTER TABLE " + table_ + " RENAME TO " + table_ + "Away"
                                            : "ALTER TABLE " + table_ + " RENAME COLUMN " + column_ + " TO " +
                                                  column_ + "Away");
    }
    ~RenamedForTest() {
        connection_.Execute(column_.empty() ? "ALTER TABLE " + table_ + "Away RENAME TO " + table_
                                            : "ALTER TABLE " + table_ + " RENAME COLUMN " + column_ + "Away TO " +
                                                  column_);
    }
    RenamedForTest(const RenamedForTest&) = delete;
    RenamedForTest& operator=(const RenamedForTest&) = delete;

private:
    orlan::data::Connection& connection_;
    std::string table_;
    std::string column_;
};

// A quote search form over five quotes of four customers (one of them with
// no code): its grid's columns as the form lays them out, and the settings
// rows of the preferences table as a test reads and writes them.
class GridPreferencesTest : public FormGridTest {
protected:
    GridPreferencesTest() {
        db.Connection()->Execute(
            "INSERT INTO QuoteHeader (QuoteNumber, CompanyID, CustomerCode, QuoteDescription) VALUES "
            "('Q1', 1, 'ACME', 'Roof'), ('Q2', 1, 'ACME', 'Walls'), ('Q3', 1, 'ACME LTD', 'Doors'), "
            "('Q4', 1, '', 'Gates'), ('Q5', 1, 'BETA', 'Floors')");
    }

    static constexpr const char* kForm = "frmQuoteSearch";
    static constexpr const char* kControl = "grdQuotes";

    // The front-end's initialise for a company, the columns, the names, then the style and saved settings.
    void OpenForm(clsFormGrid& form, orlan::grid::Grid& onGrid, const std::string& formName = kForm,
                  const std::string& control = kControl, long company = 1) {
        connectionText = context.vstrDatabaseConnection;
        form.pInitializeFormGrid(connectionText, context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                                 context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                                 context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber,
                                 context.vstrOrlanBuildDate, company, "AUD", nullptr);
        form.Grid(&onGrid);
        form.CallingFormName(formName);
        form.GridControlName(control);
        if (onGrid.ColumnCount() == 0) {
            for (const char* key : {"QuoteNumber", "CustomerCode", "QuoteDescription"}) AddColumnTo(onGrid, key, true);
            AddColumnTo(onGrid, "QuoteDate", false);
        }
        form.InitialiseFormGrid(enmSEARCH);
    }
    void OpenForm(clsFormGrid& form) { OpenForm(form, grid); }

    static bool LoadQuotes(clsFormGrid& form) {
        return form.LoadFormGridRecordset(
            "SELECT QuoteNumber, CustomerCode, QuoteDescription, QuoteDate FROM QuoteHeader ORDER BY QuoteNumber");
    }

    // The settings row of a control ("MAIN FORM": the form's); empty when there is none.
    PreferenceRow SavedRow(const std::string& control = kControl, const std::string& formName = kForm,
                           long company = 1, const std::string& user = {}) const {
        orlan::data::Recordset rs;
        rs.Open("SELECT * FROM SystemUserObjectPreferences WHERE CompanyID = " + std::to_string(company) +
                    " AND SystemUserID = '" + (user.empty() ? context.vstrSystemUserID : user) +
                    "' AND ObjectName = '" + formName + "' AND ObjectControlName = '" + control + "'",
                db.Connection());
        PreferenceRow row;
        if (rs.IsEOF()) return row;
        for (long i = 0; i < rs.FieldCount(); ++i) row[rs.Fields(i).Name()] = rs.Fields(i).Value();
        return row;
    }

    long SavedRowCount() const {
        orlan::data::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM SystemUserObjectPreferences", db.Connection());
        return orlan::CLng(rs.Fields(0L).Value());
    }

    // A settings row as an earlier save would have left it; values not given stay Null.
    void StoreGridRow(const PreferenceRow& values, const std::string& formName = kForm, long company = 1,
                      const std::string& control = kControl) {
        std::string names = "CompanyID, SystemUserID, ObjectName, ObjectControlName, ObjectControlNameSubKey";
        std::string marks = "?, ?, ?, ?, ?";
        std::vector<orlan::Variant> params = {orlan::Variant(static_cast<std::int32_t>(company)),
                                              orlan::Variant(context.vstrSystemUserID), orlan::Variant(formName),
                                              orlan::Variant(control), orlan::Variant("None")};
        for (const auto& [name, value] : values) {
            names += ", " + name;
            marks += ", ?";
            params.push_back(value);
        }
        db.Connection()->Execute("INSERT INTO SystemUserObjectPreferences (" + names + ") VALUES (" + marks + ")",
                                 params);
    }

    // The group rows' captions, with "+" before a closed one and "-" before an open one.
    std::vector<std::string> GroupRows() const {
        std::vector<std::string> rows;
        for (long row = 1; row <= grid.RowCount(); ++row)
            if (grid.IsGroupRow(row))
                rows.push_back((grid.IsExpanded(row) ? "-" : "+") + grid.GetRowData(row).groupCaption);
        return rows;
    }
};

}  // namespace TableBinder::testing
