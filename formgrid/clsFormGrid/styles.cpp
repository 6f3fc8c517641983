// The style of each kind of grid: grid-wide settings and permissions, the
// format of each column by the column style in its tag, and the colours of
// the named row format styles. Applied by InitialiseFormGrid only.
#include <array>

#include "FormGridSteps.h"
#include "OrlanShared/modStringHandler.h"
#include "TableBinder/clsFormGrid.h"
#include "orlan/grid/GridCodes.h"
#include "orlan/value/Conversions.h"

namespace TableBinder {

namespace {

constexpr long kStyledRowHeight = 285;
constexpr const char* kStyledFontFace = "MS Sans Serif";
constexpr const char* kTimeColumnFormat = "hh:nn";

// OLE colours: white, and the system colours the rows follow.
constexpr long kColourWhite = 0xFFFFFF;
constexpr long kSystemColourInfoBack = orlan::grid::kSystemColourBase + 24;
constexpr long kSystemColourHighlight = orlan::grid::kSystemColourBase + 13;
constexpr long kSystemColourHighlightText = orlan::grid::kSystemColourBase + 14;

// The permissions and visibility each kind of grid ends with.
struct GridTypeStyle {
    bool allowEdit;
    bool allowDelete;
    bool allowAddNew;
    bool groupByBoxVisible;
    bool enabled;
};

// Null for a kind without a style of its own: the common part stays.
const GridTypeStyle* StyleOfGridType(long gridType) {
    static constexpr GridTypeStyle kDataEntry{true, true, true, false, true};
    static constexpr GridTypeStyle kMaintenance{true, true, false, false, true};
    static constexpr GridTypeStyle kSearchOrList{false, false, false, true, true};
    static constexpr GridTypeStyle kDropDown{false, false, false, false, true};
    static constexpr GridTypeStyle kDisplay{false, false, false, false, false};
    switch (gridType) {
        case enmDATAENTRY: return &kDataEntry;
        case enmMAINTENANCE: return &kMaintenance;
        case enmSEARCH:
        case enmLIST: return &kSearchOrList;
        case enmDROPDOWN: return &kDropDown;
        case enmDISPLAY: return &kDisplay;
        default: return nullptr;
    }
}

// Where a row format style takes a colour from: a fixed colour, or the
// format style at a position (1 onwards).
struct StyleColourSource {
    int position;
    long colour;
};
constexpr StyleColourSource FromPosition(int position) { return {position, 0}; }
constexpr StyleColourSource Fixed(long colour) { return {0, colour}; }

struct RowFormatColours {
    const char* key;
    StyleColourSource back;
    StyleColourSource fore;
};

constexpr std::array<RowFormatColours, 6> kRowFormatColours = {{
    {"Default", FromPosition(1), FromPosition(1)},
    {"OddRow", Fixed(kColourWhite), FromPosition(2)},
    {"EvenRow", Fixed(kSystemColourInfoBack), FromPosition(3)},
    {"RowGroup", FromPosition(4), FromPosition(4)},
    {"PreviewRow", FromPosition(5), FromPosition(5)},
    {"SelectedRow", Fixed(kSystemColourHighlight), Fixed(kSystemColourHighlightText)},
}};

long StyleColour(const orlan::grid::Grid& grid, const StyleColourSource& source, bool back) {
    if (source.position == 0) return source.colour;
    const orlan::grid::FormatStyle& style = grid.FormatStyleAt(source.position);
    return back ? style.backColor : style.foreColor;
}

}  // namespace

void clsFormGrid::ApplySystemPreferences() {
    try {
        SetGridAttributes();
        SetGridColumnFormats();
        SetGridRowFormats();
    } catch (...) {
        formgridsteps::ReportFormGridError("-007", messages::kErrorApplyingSystemPreferences);
    }
}

void clsFormGrid::SetGridAttributes() {
    try {
        orlan::grid::Grid& grid = AttachedGrid();
        grid.SetGroupByBoxVisible(false);
        grid.SetColumnHeaders(true);
        grid.SetRowHeight(kStyledRowHeight);
        grid.SetUseEvenOddColor(true);
        grid.SetFontFace(1, kStyledFontFace);
        grid.SetFontFace(2, kStyledFontFace);
        grid.SetEnabled(true);
        grid.SetAllowEdit(false);
        grid.SetAllowDelete(false);
        grid.SetAllowAddNew(false);
        grid.SetGroupByBoxVisible(false);
        grid.SetFrozenColumns(0);

        const GridTypeStyle* style = StyleOfGridType(mlngGridType);
        if (!style) return;
        grid.SetAllowEdit(style->allowEdit);
        grid.SetAllowDelete(style->allowDelete);
        grid.SetAllowAddNew(style->allowAddNew);
        grid.SetGroupByBoxVisible(style->groupByBoxVisible);
        if (!style->enabled) grid.SetEnabled(false);
    } catch (...) {
        formgridsteps::ReportFormGridError("-008", messages::kErrorSettingGridAttributes);
    }
}

void clsFormGrid::SetGridColumnFormats() {
    try {
        orlan::grid::Grid& grid = AttachedGrid();
        const auto columns = static_cast<std::int16_t>(grid.ColumnCount());
        const std::string& dateFormat = ThisComponent().vstrOrlanDateEntryFormat;
        for (std::int16_t index = 1; index <= columns; ++index) {
            grid.ChangeColumn(index, "Column.WordWrap", [](orlan::grid::GridColumn& c) { c.wordWrap = false; });
            const std::string tag = grid.Column(index).tag;
            if (OrlanShared::modStringHandler::IsNullOrEmpty(orlan::Variant(tag))) continue;

            // Text that is no number ends the step here, with the columns before it formatted.
            const long columnStyle = orlan::CLng(orlan::Variant(tag));
            orlan::grid::Grid* dropDown = nullptr;
            long sortType = orlan::grid::kSortTypeText;
            switch (columnStyle) {
                case enmDATE:
                case enmTIME: {
                    const std::string format = columnStyle == enmDATE ? dateFormat : kTimeColumnFormat;
                    grid.ChangeColumn(index, "Column.Format", [&](orlan::grid::GridColumn& c) { c.format = format; });
                    grid.ChangeColumn(index, "Column.EditType",
                                   [](orlan::grid::GridColumn& c) { c.editType = orlan::grid::kEditCalendar; });
                    grid.ChangeColumn(index, "Column.SortType",
                                   [](orlan::grid::GridColumn& c) { c.sortType = orlan::grid::kSortTypeDate; });
                    grid.ChangeColumn(index, "Column.TextAlignment",
                                   [](orlan::grid::GridColumn& c) { c.textAlignment = orlan::grid::kAlignLeft; });
                    grid.ChangeColumn(index, "Column.HeaderAlignment",
                                   [](orlan::grid::GridColumn& c) { c.headerAlignment = orlan::grid::kAlignLeft; });
                    continue;
                }
                case enmSERVICE_DROPDOWN:
                    dropDown = mgrdDropDownService;
                    sortType = orlan::grid::kSortTypeNumeric;
                    break;
                case enmSERVICEITEM_DROPDOWN:
                    dropDown = mgrdDropDownServiceItem;
                    break;
                case enmWORKTYPE_DROPDOWN:
                    dropDown = mgrdDropDownWorkType;
                    break;
                default:
                    continue;
            }
            // A dropdown grid never handed over leaves the column without a list.
            grid.ChangeColumn(index, "Column.EditType",
                              [](orlan::grid::GridColumn& c) { c.editType = orlan::grid::kEditDropDown; });
            grid.ChangeColumn(index, "Column.DropDown", [&](orlan::grid::GridColumn& c) { c.dropDown = dropDown; });
            grid.ChangeColumn(index, "Column.SortType", [&](orlan::grid::GridColumn& c) { c.sortType = sortType; });
        }
    } catch (...) {
        formgridsteps::ReportFormGridError("-009", messages::kErrorSettingGridColumnFormat);
    }
}

void clsFormGrid::SetGridRowFormats() {
    try {
        orlan::grid::Grid& grid = AttachedGrid();
        grid.SetRowHeight(kStyledRowHeight);
        for (const RowFormatColours& row : kRowFormatColours) {
            // Back colour first, then fore colour, each read as the step before left the styles.
            const long back = StyleColour(grid, row.back, true);
            grid.SetFormatStyleColours(row.key, back, grid.FormatStyleByKey(row.key).foreColor);
            const long fore = StyleColour(grid, row.fore, false);
            grid.SetFormatStyleColours(row.key, back, fore);
        }
    } catch (...) {
        formgridsteps::ReportFormGridError("-010", messages::kErrorSettingGridRowFormat);
    }
}

}  // namespace TableBinder
