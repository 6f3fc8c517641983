#pragma once

#include <string>

#include "orlan/data/Connection.h"

namespace orlan::testkit {

// A database of the tests' server whose text compares by a linguistic
// collation, ICU's for a language ("de-DE" sorts "~" before letters and
// digits, "tr-TR" also), with the schema loaded; dropped when it ends. For
// an order that must hold on every collation, where the suite's cluster
// (C.UTF-8) compares text almost byte by byte. Only where
// TestDatabase::OnServer(); a test reaches it by ConnectionString() in the
// form of the pass (a URL, or the SQL Server form over ODBC).
class LinguisticDatabase {
public:
    explicit LinguisticDatabase(const std::string& icuLocale = "de-DE");
    ~LinguisticDatabase();
    LinguisticDatabase(const LinguisticDatabase&) = delete;
    LinguisticDatabase& operator=(const LinguisticDatabase&) = delete;

    const std::string& ConnectionString() const { return connectionString_; }
    const data::ConnectionPtr& Connection() const { return connection_; }

private:
    void Drop() noexcept;

    std::string name_;
    std::string connectionString_;
    data::ConnectionPtr connection_;
};

}  // namespace orlan::testkit
