#pragma once

// Texts of the grid model's errors.
namespace orlan::grid::messages {
inline constexpr const char* kSource = "Grid";
inline constexpr const char* kRefused = "The grid refused {}";
inline constexpr const char* kNoColumnKey = "The grid has no column with the key '{}'";
inline constexpr const char* kNoColumnIndex = "The grid has no column {}";
inline constexpr const char* kNoColumnPosition = "The grid has no column at position {}";
inline constexpr const char* kDuplicateKey = "The grid has a column with the key '{}' already";
inline constexpr const char* kNoRow = "The grid has no row {}";
inline constexpr const char* kNotGroupRow = "Row {} is no group row";
inline constexpr const char* kNoFont = "The grid has no font {}";
inline constexpr const char* kNoStyle = "The grid has no format style '{}'";
inline constexpr const char* kNoStylePosition = "The grid has no format style at position {}";
inline constexpr const char* kBadValue = "The grid does not take {} for {}";
inline constexpr const char* kNotBound = "The grid is bound to no data";
inline constexpr const char* kReadOnly = "The grid's data is bound read-only";
inline constexpr const char* kNoRecordSource = "The grid has no record source";
inline constexpr const char* kOpenFailed = "The grid cannot open its data: {}";
inline constexpr const char* kLayoutUnreadable = "The layout file {} does not read: {}";
inline constexpr const char* kLayoutUnwritable = "The layout file {} cannot be written";
}  // namespace orlan::grid::messages
