#include "orlan/testkit/TemporaryDataSources.h"

#include <cstdlib>
#include <fstream>

namespace orlan::testkit {

TemporaryDataSources::TemporaryDataSources()
    : folder_("orlan-odbc"), odbcIni_("ODBCINI", (Folder() / "odbc.ini").string()) {
    std::ofstream(Folder() / "odbc.ini").flush();
}

void TemporaryDataSources::Append(const std::string& section) {
    std::ofstream(Folder() / "odbc.ini", std::ios::app) << section << "\n";
}

void TemporaryDataSources::AddSqlite(const std::string& name, const std::filesystem::path& databaseFile) {
    Append("[" + name + "]\nDriver=SQLite3\nDatabase=" + databaseFile.string() + "\n");
}

bool TemporaryDataSources::AddPostgres(const std::string& name, const std::string& database) {
    const char* host = std::getenv("ORLAN_TEST_PG_HOST");
    const char* port = std::getenv("ORLAN_TEST_PG_PORT");
    if (!host || !port) return false;
    Append("[" + name + "]\nDriver=PostgreSQL Unicode\nServername=" + std::string(host) + "\nPort=" + port +
           "\nDatabase=" + database + "\n");
    return true;
}

}  // namespace orlan::testkit
