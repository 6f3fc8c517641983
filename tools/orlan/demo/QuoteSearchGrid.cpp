/*
 * Opens the quote search form on a grid for the demo's user, prints the grid as text, expands one
 * collapsed group and closes the form, then reads back the settings row stored for that user, form
 * and grid. Closing is simply the end of an inner scope, so the row is read only after the form
 * object is destroyed. The caller context ties the two halves together: its user ID opens the form
 * and also selects the saved row.
 */
#include <fmt/core.h>

#include <sstream>

#include "DemoSteps.h"
#include "TableBinder/TableBinder.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/data/Recordset.h"
#include "orlan/grid/Grid.h"
#include "orlan/grid/GridLayout.h"
#include "orlan/sample/SampleGridPreferences.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kQuoteSearchObjectID = "SALFM001";

// The quote search form opening for the front-end's user: the grid's
// columns, its style, the user's settings and the quotes.
void OpenQuoteSearchForm(TableBinder::clsFormGrid& form, grid::Grid& quotes, const OrlanShared::CallerContext& context) {
    std::string connectionText = context.vstrDatabaseConnection;
    // A context without a company is passed on as company 0, and one without a currency as an
    // empty code.
    form.pInitializeFormGrid(connectionText, context.vstrSystemUserID, context.vlngPID, context.vstrDBtype,
                             context.vstrOrlanDateEntryFormat, context.vstrCallingObjectID,
                             context.vbooDisplayErrorMessage, context.vstrOrlanBuildNumber, context.vstrOrlanBuildDate,
                             context.vlngCompanyID.value_or(0), context.vstrCurrencyCode.value_or(""), context.vadoDBConnection);
    form.Grid(&quotes);
    form.CallingFormName(sample::kQuoteSearchForm);
    form.GridControlName(sample::kQuoteSearchGrid);
    const char* captions[] = {"Quote", "Customer", "Description", "Date"};
    // Captions pair with the column keys by position, so both lists must keep the same order and
    // the keys must not outnumber the four captions.
    std::size_t caption = 0;
    for (const char* key : sample::kQuoteSearchColumns)
        form.InsertColumn(captions[caption++], grid::kAlignLeft, grid::kEditNone, key, key);
    // The format is attached by column key, so this follows the inserting of the columns.
    form.SetColumnTagOrlanFormatting("QuoteDate", TableBinder::enmDATE);
    form.InitialiseFormGrid(TableBinder::enmSEARCH);
    form.LoadFormGridRecordset(std::string(sample::kQuoteSearchStatement));
}

// A newline at the end of the text adds no blank line, and an empty text prints nothing.
void PrintIndented(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) fmt::print("    {}\n", line);
}

// The settings row of the grid as the closing form saved it.
void PrintSavedGridRow(DemoContext& demo, const OrlanShared::CallerContext& context) {
    // The values fill the marks in order: user, form name, grid name. The two names must be the
    // ones OpenQuoteSearchForm gave the form, or no row is found.
    data::Recordset saved;
    saved.Open("SELECT CompanyID, GridSortKeysItems, GridGroupKeysItems, GridColumnKeysCount, GridColumnKeysItems, "
               "GridRowHeight, GridRowsExpanded FROM SystemUserObjectPreferences WHERE SystemUserID = ? AND "
               "ObjectName = ? AND ObjectControlName = ?",
               {Variant(context.vstrSystemUserID), Variant(sample::kQuoteSearchForm), Variant(sample::kQuoteSearchGrid)},
               demo.connection);
    if (saved.IsEOF()) {
        fmt::print("  no settings were saved\n");
        return;
    }
    fmt::print("  saved on closing, for {} in company {}:\n", context.vstrSystemUserID, CStr(saved["CompanyID"].Value()));
    // Starts at 1 because field 0, CompanyID, is already in the heading; a column added to the
    // SELECT is printed without further change here.
    for (long field = 1; field < saved.FieldCount(); ++field) {
        const Variant& value = saved.Fields(field).Value();
        fmt::print("    {:<20} {}\n", saved.Fields(field).Name(), value.IsNull() ? std::string("(none)") : CStr(value));
    }
}

}  // namespace

void ShowQuoteSearchGrid(DemoContext& demo) {
    fmt::print("Quote search grid\n");
    const OrlanShared::CallerContext context = FrontEndContext(demo, kQuoteSearchObjectID);
    {
        // The grid is declared before the form, so it is destroyed after it: the form holds a
        // pointer to the grid and may still use it while closing.
        grid::Grid quotes;
        TableBinder::clsFormGrid form;
        OpenQuoteSearchForm(form, quotes, context);
        fmt::print("  opened as {} left it (dates in the user's date-entry format, {}, as the grid shows them):\n",
                   context.vstrSystemUserID, context.vstrOrlanDateEntryFormat);
        PrintIndented(grid::GridText(quotes));
        // The user opens the last customer's quotes too before closing the form.
        for (long row = quotes.RowCount(); row >= 1; --row)
            if (quotes.IsGroupRow(row) && !quotes.IsExpanded(row)) {
                // Rows count from 1 and are searched from the bottom, so the first match is the
                // last group still collapsed. If all groups are open, nothing is printed or
                // changed.
                fmt::print("  {} opens the quotes of {} and closes the form\n", context.vstrSystemUserID,
                           quotes.GetRowData(row).groupCaption);
                quotes.SetExpanded(row, true);
                break;
            }
    }
    // Must stay outside the scope above, since the form has to be gone before its saved settings
    // are read.
    PrintSavedGridRow(demo, context);
}

}  // namespace orlan::host::demo
