// Layout files of the grid and its text on the clipboard. Every member goes
// past a failing step and returns normally, as forms call them from menus.
#include <optional>

#include "FormGridSteps.h"
#include "OrlanShared/modStringHandler.h"
#include "TableBinder/clsClipboard.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/value/Conversions.h"

namespace TableBinder {

namespace {

constexpr const char* kLayoutFileExtension = ".lyt";

// Places a text that is not blank on the clipboard; a blank one leaves the clipboard as it was.
void PlaceGridTextOnClipboard(const std::string& text) {
    if (OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(text))) return;
    const orlan::Variant result = clsClipboard().SetText(text);
    if (result.IsError())
        orlan::ui::WriteEvent(orlan::ui::EventType::Warning,
                              std::string("TableBinder: the grid's text did not reach the clipboard: ") +
                                  clsClipboard().ErrorText(result.ErrorNumber()));
}

}  // namespace

void clsFormGrid::SaveCurrentLayout(const std::string& strFullFilePathAndName) {
    formgridsteps::RunPastFailure("the grid's layout was not saved",
                                  [&] { AttachedGrid().SaveLayout(strFullFilePathAndName + kLayoutFileExtension); });
}

void clsFormGrid::LoadLayout(const std::string& strFullFilePathAndName, bool booRebind,
                             const std::string& strDatabaseName) {
    formgridsteps::RunPastFailure("the grid's layout was not loaded", [&] {
        // A blank database name goes to the grid as no name at all.
        const std::optional<std::string> databaseName =
            OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(strDatabaseName))
                ? std::nullopt
                : std::optional<std::string>(strDatabaseName);
        AttachedGrid().LoadLayout(strFullFilePathAndName + kLayoutFileExtension, booRebind, databaseName);
    });
}

void clsFormGrid::CopySelectedRowsToClipboard() {
    formgridsteps::RunPastFailure("the selected rows were not copied",
                                  [&] { PlaceGridTextOnClipboard(AttachedGrid().SelectedRowsText()); });
}

void clsFormGrid::CopyActiveColumnToClipboard() {
    formgridsteps::RunPastFailure("the current cell was not copied", [&] {
        const orlan::grid::Grid& grid = AttachedGrid();
        const orlan::Variant value = grid.CurrentValue(grid.IndexAtPosition(grid.Col()));
        // Null has no text: the clipboard stays as it was.
        if (value.IsNull()) return;
        PlaceGridTextOnClipboard(orlan::CStr(value));
    });
}

orlan::Variant clsFormGrid::GetTextFromClipboard() {
    orlan::Variant text;
    formgridsteps::RunPastFailure("the clipboard was not read", [&] { text = clsClipboard().GetText(); });
    return text;
}

}  // namespace TableBinder
