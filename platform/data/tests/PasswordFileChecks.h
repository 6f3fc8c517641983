#pragma once

// What the password file's tests share: reading the file, asking libpq
// which password it takes, opening a text, and the test server's login.
#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "orlan/data/Connection.h"
#include "orlan/testkit/ScopedEnvironment.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {

inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The password libpq takes for a URL from the file it names, as it starts
// to connect (to a socket folder where no server listens).
inline std::string LibpqPassword(const std::string& url) {
    PGconn* connection = PQconnectStart(url.c_str());
    const std::string password = PQpass(connection) ? PQpass(connection) : "";
    PQfinish(connection);
    return password;
}

// libpq's environment cleared for the scope: what a text leaves out is then
// libpq's own default, and no password comes from elsewhere than the file.
struct NoLibpqEnvironment {
    testkit::ScopedEnvironment host{"PGHOST", std::nullopt}, hostaddr{"PGHOSTADDR", std::nullopt},
        port{"PGPORT", std::nullopt}, user{"PGUSER", std::nullopt}, service{"PGSERVICE", std::nullopt},
        password{"PGPASSWORD", std::nullopt}, passfile{"PGPASSFILE", std::nullopt};
};

inline bool Opens(const std::string& text) {
    try {
        Connection::Create()->Open(text);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

struct ServerAskingForAPassword {
    std::string host, port, password;
};

// The test server's socket folder, port and password, when it asks for one.
inline std::optional<ServerAskingForAPassword> TestServerAskingForAPassword() {
    const char* host = std::getenv("ORLAN_TEST_PG_HOST");
    const char* port = std::getenv("ORLAN_TEST_PG_PORT");
    const std::string password = testkit::TestDatabase::ServerPassword();
    if (!host || !port || password.empty()) return std::nullopt;
    return ServerAskingForAPassword{host, port, password};
}

}  // namespace orlan::data
