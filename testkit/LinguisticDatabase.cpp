#include "orlan/testkit/LinguisticDatabase.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <random>

#include "orlan/schema/Schema.h"
#include "orlan/testkit/TestDatabase.h"

namespace orlan::testkit {
namespace {

data::ConnectionPtr ServerAdmin() {
    auto admin = data::Connection::Create();
    admin->Open(TestDatabase::ServerConnectionText("postgres"));
    return admin;
}

}  // namespace

LinguisticDatabase::LinguisticDatabase(const std::string& locale, CollationProvider provider, Contents contents) {
    std::random_device random;
    name_ = "orlan_test_linguistic_" + std::to_string(getpid()) + "_" + std::to_string(random() % 100000);
    // Only template0 may be copied under another collation than its own.
    ServerAdmin()->Execute("CREATE DATABASE " + name_ + " TEMPLATE template0 " +
                           (provider == CollationProvider::Icu
                                ? "LOCALE_PROVIDER icu ICU_LOCALE '" + locale + "' LOCALE 'C.UTF-8'"
                                : "LOCALE_PROVIDER libc LOCALE '" + locale + "'"));
    connectionString_ = TestDatabase::ServerConnectionText(name_);
    if (contents == Contents::Empty) return;
    try {
        connection_ = data::Connection::Create();
        connection_->Open(connectionString_);
        schema::CreateSchema(*connection_);
    } catch (...) {
        Drop();
        throw;
    }
}

LinguisticDatabase::~LinguisticDatabase() { Drop(); }

void LinguisticDatabase::Drop() noexcept {
    try {
        if (connection_) connection_->Close();
        ServerAdmin()->Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& error) {
        // The server may already be gone; its folder is thrown away with it.
        std::fprintf(stderr, "test database %s was not dropped: %s\n", name_.c_str(), error.what());
    }
}

}  // namespace orlan::testkit
