#pragma once

#include <optional>
#include <string>

#include "orlan/data/Connection.h"

namespace OrlanShared {

// The values the initialise method of a component class takes first, in
// this order. Classes that take fewer leave the rest unset: an unset
// company or currency keeps what the component had.
struct CallerContext {
    std::string vstrDatabaseConnection;
    std::string vstrSystemUserID;
    long vlngPID = 0;
    std::string vstrDBtype;
    std::string vstrOrlanDateEntryFormat;
    std::string vstrCallingObjectID;
    bool vbooDisplayErrorMessage = false;
    std::string vstrOrlanBuildNumber;
    std::string vstrOrlanBuildDate;
    std::optional<long> vlngCompanyID;
    std::optional<std::string> vstrCurrencyCode;
    orlan::data::ConnectionPtr vadoDBConnection;
};

// The eight values every initialise method takes, without company, currency
// or connection.
inline CallerContext ContextOf(const std::string& systemUserID, long pid, const std::string& dbType,
                               const std::string& dateEntryFormat, const std::string& callingObjectID,
                               bool displayErrorMessage, const std::string& buildNumber,
                               const std::string& buildDate) {
    CallerContext context;
    context.vstrSystemUserID = systemUserID;
    context.vlngPID = pid;
    context.vstrDBtype = dbType;
    context.vstrOrlanDateEntryFormat = dateEntryFormat;
    context.vstrCallingObjectID = callingObjectID;
    context.vbooDisplayErrorMessage = displayErrorMessage;
    context.vstrOrlanBuildNumber = buildNumber;
    context.vstrOrlanBuildDate = buildDate;
    return context;
}

// The database types the literal formatter knows.
inline constexpr const char* kSqlServer = "SQL Server";
inline constexpr const char* kMsAccess = "MS Access";

}  // namespace OrlanShared
