#include "orlan/testkit/TemporaryDataSources.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orlan::testkit {
namespace {

std::filesystem::path NewFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orlan-odbc-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data-source folder");
    return pattern;
}

}  // namespace

TemporaryDataSources::TemporaryDataSources()
    : folder_(NewFolder()), odbcIni_("ODBCINI", (folder_ / "odbc.ini").string()) {
    std::ofstream(folder_ / "odbc.ini").flush();
}

TemporaryDataSources::~TemporaryDataSources() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TemporaryDataSources::Append(const std::string& section) {
    std::ofstream(folder_ / "odbc.ini", std::ios::app) << section << "\n";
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
