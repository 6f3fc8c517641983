/*
 * Holds the title and wording of the handler's warnings as inline constants, so several source
 * files can include them without duplicate definitions.
 */
#pragma once

namespace ScheduleSync::messages {

inline constexpr const char* kTitle = "Orlan";
inline constexpr const char* kNoDatabaseWarning =
    "WARNING: Orlan Integrated Project Plan cannot establish Orlan database connection.";
inline constexpr const char* kUpdatesNotSaved = "Any updates to this project plan will not be saved.";
// The text opens a single quote and does not close it; code that appends the name must add the
// closing one. The template label works the same way.
inline constexpr const char* kProjectNameLabel = "Project Name: '";
inline constexpr const char* kTemplateNameLabel = "Project Template Name: '";
inline constexpr const char* kReopenAdvice =
    "To continue, please close and re-open project plan via 'Orlan Project Planning' module.";
inline constexpr const char* kSaveAsWarning =
    "WARNING: 'Save As' from Orlan Integrated Project Plans is not recommended.";
inline constexpr const char* kNoDatabaseStop =
    "STOP: Orlan Integrated Project Plans cannot be updated as handle to Orlan database is not established.";

}  // namespace ScheduleSync::messages
