#pragma once

#include <string>

#include "orlan/data/Connection.h"

namespace orlan::testkit {

// Who compares a database's text: ICU, by the collation of a language
// ("de-DE"), or the C library, by a locale of the server's ("C").
enum class CollationProvider { Icu, Libc };

// A database of the tests' server whose text compares by another collation
// than the suite's cluster (C.UTF-8, almost byte by byte), dropped when it
// ends: a linguistic one, ICU's for a language ("de-DE" sorts "~" before
// letters and digits), for an order that must hold on every collation, with
// the schema loaded; or, left empty and unconnected, one the system refuses
// ("tr-TR" lowers "I" to "ı"). Only where TestDatabase::OnServer(); a test
// reaches it by ConnectionString() in the form of the pass (a URL, or the
// SQL Server form over ODBC).
class LinguisticDatabase {
public:
    enum class Contents { Schema, Empty };

    explicit LinguisticDatabase(const std::string& locale = "de-DE", CollationProvider provider = CollationProvider::Icu,
                                Contents contents = Contents::Schema);
    ~LinguisticDatabase();
    LinguisticDatabase(const LinguisticDatabase&) = delete;
    LinguisticDatabase& operator=(const LinguisticDatabase&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& ConnectionString() const { return connectionString_; }
    // Open with the schema loaded; none for an empty database.
    const data::ConnectionPtr& Connection() const { return connection_; }

private:
    void Drop() noexcept;

    std::string name_;
    std::string connectionString_;
    data::ConnectionPtr connection_;
};

}  // namespace orlan::testkit
