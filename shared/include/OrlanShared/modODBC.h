#pragma once

#include <string>

namespace OrlanShared::modODBC {

// "server,database" of a data source, asked through ODBC with the login;
// empty when the data source cannot be asked, "server," when only the
// database name could not be read.
std::string GetDSNServerAndDatabase(const std::string& dataSourceName, const std::string& loginName,
                                    const std::string& password);

}  // namespace OrlanShared::modODBC
