#include "OrlanShared/modODBC.h"

#include "orlan/odbc/Odbc.h"

namespace OrlanShared::modODBC {

std::string GetDSNServerAndDatabase(const std::string& dataSourceName, const std::string& loginName,
                                    const std::string& password) {
    using namespace orlan::odbc;
    constexpr std::size_t kBufferBytes = 1024;

    Environment environment;
    if (!Succeeded(environment.Allocate())) return {};
    std::string answer;
    if (Succeeded(environment.SetAttribute(kAttrOdbcVersion, kOdbcVersion3))) {
        Connection connection;
        if (connection.Allocate(environment) == kSuccess) {
            if (Succeeded(connection.Connect(dataSourceName, loginName, password))) {
                std::string server;
                // Only plain success counts here: information means a cut name.
                if (connection.GetInfo(kInfoServerName, kBufferBytes, server) == kSuccess) {
                    answer = server + ",";
                    std::string database;
                    if (connection.GetInfo(kInfoDatabaseName, kBufferBytes, database) == kSuccess) answer += database;
                }
                connection.Disconnect();
            }
            connection.Free();
        }
    }
    environment.Free();
    return answer;
}

}  // namespace OrlanShared::modODBC
