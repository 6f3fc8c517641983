#pragma once

// Words the two entry forms and the approval share with the front end and the
// tables: the end and the delimiter of a list handed back, the weeks a copy
// starts from, and the time-and-materials billing type.

namespace HoursCapture::words {

inline constexpr const char* kEndOfList = "Empty";
inline constexpr const char* kListDelimiter = "|";
inline constexpr const char* kActual = "Actual";
inline constexpr const char* kForecast = "Forecast";
inline constexpr const char* kTimeAndMaterials = "TM";

}  // namespace HoursCapture::words
