#pragma once

// The codes the form grid passes to its grid, declared once. Codes not listed
// here are kept as given and mean nothing to the grid model.
namespace orlan::grid {

// Data mode: bound to a recordset, or unbound (rows through the row-values event).
inline constexpr long kDataModeUnbound = 0;
inline constexpr long kDataModeBound = 1;

// Binding settings, in the data layer's own numbers.
inline constexpr long kCursorLocationServer = 2;
inline constexpr long kCursorLocationClient = 3;
inline constexpr long kCursorTypeKeyset = 1;
inline constexpr long kCursorTypeStatic = 3;
inline constexpr long kLockReadOnly = 1;
inline constexpr long kLockOptimistic = 3;

// Edit types of a column: none, text box, check box, calendar, dropdown list.
inline constexpr long kEditNone = 0;
inline constexpr long kEditTextBox = 1;
inline constexpr long kEditCheckBox = 2;
inline constexpr long kEditCalendar = 4;
inline constexpr long kEditDropDown = 5;

// Sort types of a column: automatic, numeric, text, date.
inline constexpr long kSortTypeAuto = 0;
inline constexpr long kSortTypeNumeric = 1;
inline constexpr long kSortTypeText = 2;
inline constexpr long kSortTypeDate = 3;

// Sort order of a sort key or a group.
inline constexpr long kSortAscending = 1;
inline constexpr long kSortDescending = -1;

// Text alignment: general, left, right, centre.
inline constexpr long kAlignGeneral = 0;
inline constexpr long kAlignLeft = 1;
inline constexpr long kAlignRight = 2;
inline constexpr long kAlignCenter = 3;

// Kind of an added column: a plain column, or a check-box column.
inline constexpr long kColumnKindNormal = 0;
inline constexpr long kColumnKindCheckBox = 3;

// Find conditions.
inline constexpr long kConditionEqual = 0;
inline constexpr long kConditionNotEqual = 1;
inline constexpr long kConditionGreaterThan = 2;
inline constexpr long kConditionGreaterOrEqual = 3;
inline constexpr long kConditionLessThan = 4;
inline constexpr long kConditionLessOrEqual = 5;
inline constexpr long kConditionBeginsWith = 6;
inline constexpr long kConditionContains = 7;
// Find from the first row; directions forward and backward.
inline constexpr long kFindFromStart = -1;
inline constexpr long kFindForward = 0;
inline constexpr long kFindBackward = 1;

// The new-record row's number.
inline constexpr long kNewRecordRow = -1;

// Areas a hit test answers.
inline constexpr long kHitNowhere = 0;
inline constexpr long kHitGroupByBox = 1;
inline constexpr long kHitColumnHeader = 2;
inline constexpr long kHitCell = 3;
inline constexpr long kHitGroupRow = 4;
inline constexpr long kHitNewRecordRow = 5;
inline constexpr long kHitBackground = 6;

// The grid's row height when nothing else was set, and the height of its
// group-by box, in the grid's units.
inline constexpr long kDefaultRowHeight = 285;
inline constexpr long kGroupByBoxHeight = 400;
inline constexpr long kDefaultColumnWidth = 1200;

// The grid's numbers (widths, heights, codes, colours) are 32-bit, as its
// properties take them.
inline constexpr long kLargestLong = 2147483647L;
inline constexpr long kSmallestLong = -2147483647L - 1;

// System colours are kept as given (&H80000000 plus the index) and resolved
// only for display.
inline constexpr long kSystemColourBase = static_cast<long>(0x80000000u);

// Error numbers of the grid model.
inline constexpr long kGridRefused = 30001;      // a setting or operation the grid refuses
inline constexpr long kNoSuchColumn = 30002;     // no column of that key, index or position
inline constexpr long kNoSuchRow = 30003;        // a row number the grid does not have
inline constexpr long kBadLayoutFile = 30004;    // a layout file that does not read
inline constexpr long kGridNotBound = 30005;     // a data operation on a grid without data
inline constexpr long kGridReadOnly = 30006;     // a change to data bound read-only

}  // namespace orlan::grid
