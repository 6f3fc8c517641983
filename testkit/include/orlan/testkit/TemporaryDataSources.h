#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::testkit {

// ODBC data sources of the test's own: an odbc.ini in a fresh folder that
// unixODBC reads for the scope (ODBCINI).
class TemporaryDataSources {
public:
    TemporaryDataSources();

    // A data source for the SQLite ODBC driver on a database file.
    void AddSqlite(const std::string& name, const std::filesystem::path& databaseFile);
    // A data source for the PostgreSQL ODBC driver on the test server
    // (ORLAN_TEST_PG_HOST and ORLAN_TEST_PG_PORT); false when there is none.
    bool AddPostgres(const std::string& name, const std::string& database);

    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    void Add(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries);

    TemporaryFolder folder_;
    ScopedEnvironment odbcIni_;
};

}  // namespace orlan::testkit
