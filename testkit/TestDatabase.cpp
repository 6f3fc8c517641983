#include "orlan/testkit/TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>

#include "orlan/data/Recordset.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Text.h"

namespace orlan::testkit {
namespace {

std::string ServerUrl() {
    const char* url = std::getenv("ORLAN_TEST_DB");
    return url ? url : "";
}

// The server URL with its database replaced.
std::string WithDatabase(const std::string& url, const std::string& database) {
    const std::size_t scheme = url.find("://");
    const std::size_t pathStart = url.find('/', scheme + 3);
    const std::size_t queryStart = url.find('?');
    std::string out = url.substr(0, pathStart == std::string::npos ? (queryStart == std::string::npos ? url.size() : queryStart) : pathStart);
    out += "/" + database;
    if (queryStart != std::string::npos) out += url.substr(queryStart);
    return out;
}

// The per-program database on the server, created on first use.
class ServerDatabase {
public:
    static ServerDatabase& Instance() {
        static ServerDatabase instance;
        return instance;
    }

    const std::string& ConnectionString() const { return connectionString_; }

    // Empties the schema's tables and drops the ones a test made.
    void Reset(data::Connection& connection) {
        auto rs = std::make_unique<data::Recordset>();
        rs->Open("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()", connection.shared_from_this());
        std::string truncate;
        std::vector<std::string> drop;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const std::string table = rs->Fields(0L).Value().AsString();
            if (schemaTables_.count(LCase(table))) truncate += (truncate.empty() ? "" : ", ") + std::string("\"") + table + "\"";
            else drop.push_back(table);
        }
        rs->Close();
        for (const std::string& table : drop) connection.Execute("DROP TABLE IF EXISTS \"" + table + "\" CASCADE");
        if (!truncate.empty()) connection.Execute("TRUNCATE " + truncate + " RESTART IDENTITY CASCADE");
    }

private:
    ServerDatabase() {
        std::random_device random;
        name_ = "orlan_test_" + std::to_string(getpid()) + "_" + std::to_string(random() % 100000);
        server_ = ServerUrl();
        auto admin = data::Connection::Create();
        admin->Open(server_);
        admin->Execute("DROP DATABASE IF EXISTS " + name_);
        admin->Execute("CREATE DATABASE " + name_);
        connectionString_ = WithDatabase(server_, name_);
        auto connection = data::Connection::Create();
        connection->Open(connectionString_);
        schema::CreateSchema(*connection);
        for (const std::string& table : schema::Tables()) schemaTables_.insert(LCase(table));
        std::atexit([] { Instance().Drop(); });
    }

    void Drop() {
        try {
            auto admin = data::Connection::Create();
            admin->Open(server_);
            admin->Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        } catch (...) {
            // The server may already be gone; the folder is thrown away with it.
        }
    }

    std::string name_;
    std::string server_;
    std::string connectionString_;
    std::set<std::string> schemaTables_;
};

std::string NewMemoryDatabase() {
    static std::atomic<int> counter{0};
    return "sqlite:file:orlan_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "?mode=memory";
}

}  // namespace

bool TestDatabase::OnServer() { return !ServerUrl().empty(); }

TestDatabase::TestDatabase() {
    keeper_ = data::Connection::Create();
    if (OnServer()) {
        ServerDatabase& server = ServerDatabase::Instance();
        connectionString_ = server.ConnectionString();
        keeper_->Open(connectionString_);
        server.Reset(*keeper_);
    } else {
        connectionString_ = NewMemoryDatabase();
        keeper_->Open(connectionString_);
        schema::CreateSchema(*keeper_);
    }
}

TestDatabase::~TestDatabase() = default;

data::ConnectionPtr TestDatabase::OpenConnection() const {
    auto connection = data::Connection::Create();
    connection->Open(connectionString_);
    return connection;
}

}  // namespace orlan::testkit
