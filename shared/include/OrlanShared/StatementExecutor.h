#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"

namespace OrlanShared {

// The statement executor (CommonKit's clsDataAccessViaSP), as the shared
// modules see it. CommonKit links the shared modules, so they cannot link
// it back: CommonKit implements this and installs a factory when it loads.
class StatementExecutor {
public:
    virtual ~StatementExecutor() = default;
    virtual void pInitializeDataAccessViaSP(std::string& vstrDatabaseConnection, const std::string& vstrSystemUserID,
                                            long vlngPID, const std::string& vstrDBtype,
                                            const std::string& vstrOrlanDateEntryFormat,
                                            const std::string& vstrCallingObjectID, bool vbooDisplayErrorMessage,
                                            const std::string& vstrOrlanBuildNumber,
                                            const std::string& vstrOrlanBuildDate,
                                            const orlan::data::ConnectionPtr& vadoDBConnection) = 0;
    virtual bool pExecuteGenericDMLViaSP(std::string& vstrSQL) = 0;
    // The same for a statement whose values are marked with "?", in order.
    virtual bool pExecuteGenericDMLViaSP(const std::string& vstrSQL, const std::vector<orlan::Variant>& values) = 0;
};

using StatementExecutorFactory = std::function<std::unique_ptr<StatementExecutor>()>;

// Installed by CommonKit; nullptr when CommonKit is not loaded.
void SetStatementExecutorFactory(StatementExecutorFactory factory);
std::unique_ptr<StatementExecutor> CreateStatementExecutor();

}  // namespace OrlanShared
