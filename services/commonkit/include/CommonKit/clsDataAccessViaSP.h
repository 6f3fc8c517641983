#pragma once

#include <string>
#include <vector>

#include "OrlanShared/StatementExecutor.h"

namespace CommonKit {

// Runs one data-changing statement on the server through the stored
// procedure spORLAN_GenericDML, on CommonKit's own connection, outside any
// transaction of the caller. Its failures are always shown.
class clsDataAccessViaSP final : public OrlanShared::StatementExecutor {
public:
    void pInitializeDataAccessViaSP(std::string& vstrDatabaseConnection, const std::string& vstrSystemUserID,
                                    long vlngPID, const std::string& vstrDBtype,
                                    const std::string& vstrOrlanDateEntryFormat,
                                    const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
                                    const std::string& vstrOrlanBuildNumber, const std::string& vstrOrlanBuildDate,
                                    const orlan::data::ConnectionPtr& vadoDBConnection) override;
    bool pExecuteGenericDMLViaSP(std::string& vstrSQL) override;
    bool pExecuteGenericDMLViaSP(const std::string& vstrSQL, const std::vector<orlan::Variant>& values) override;
    // Access-dialect statements, rewritten for SQL Server and sent as an EXECUTE text.
    bool pExecuteSQLDELETEViaSP(std::string& vstrSQL);
    bool pExecuteSQLINSERTViaSP(std::string& vstrSQL);
    bool pExecuteSQLUPDATEViaSP(std::string& vstrSQL);

    // The rewrite of an Access statement (public for its tests).
    static std::string ConvertAccessSQLToServerSQL(const std::string& vstrSQL);

private:
    void EnsureConnectionOpen();
    bool ExecuteGenericDML(const std::string& sql, const std::vector<orlan::Variant>& values);
    bool ExecuteRewritten(std::string& vstrSQL, const char* step, const char* text);
};

}  // namespace CommonKit
