#pragma once

// The texts the shared modules show and log.
namespace OrlanShared::messages {

inline constexpr const char* kTitle = "Orlan";
inline constexpr const char* kErrorNumberPrefix = "Error # ";
inline constexpr const char* kContactSupport = "Please record error details and contact Orlan Support.";

inline constexpr const char* kErrorLogComponentID = "OL";
inline constexpr const char* kErrorLogSelect = "SELECT OrlanErrorLog.* FROM OrlanErrorLog WHERE 1 = 0;";

// Calling objects whose constraint violations are handled like any other error.
inline constexpr const char* kAlwaysReportObjects[] = {"SYSFM017", "HRMFM010"};

// modDataAccessHandler (COMMD001)
inline constexpr const char* kDataAccessCode = "COMMD001";
inline constexpr const char* kErrorOpeningDatabase = ":- Error Opening Database.";
inline constexpr const char* kConnectionStringLabel = "Connection String:- ";
inline constexpr const char* kErrorExecutingViaSP = ":- Error Creating the Statement Executor.";

}  // namespace OrlanShared::messages
