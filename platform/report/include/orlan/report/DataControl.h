#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace orlan::report {

// A data control: a connection text and a statement whose rows a report
// reads, on a connection of its own. The rows are queried on first use
// after the text or the statement changed, or after Refresh.
class DataControl {
public:
    DataControl(std::string connectionString, std::string source);
    ~DataControl();

    const std::string& ConnectionString() const { return connectionString_; }
    void SetConnectionString(std::string text);
    const std::string& Source() const { return source_; }
    // The statement, and the values of its "?" marks in order.
    void SetSource(std::string sql, std::vector<Variant> values = {});
    void SetSource(data::Statement statement) {
        SetSource(std::move(statement.sql), std::move(statement.parameters));
    }

    // The rows, queried when needed; the current record is the report's
    // current row while it runs. A failing open or query raises the data
    // layer's error.
    data::Recordset& Recordset();
    long RecordCount();
    // Queries again on next use.
    void Refresh();
    // Lets go of the rows and the connection.
    void Close();

private:
    std::string connectionString_;
    std::string source_;
    std::vector<Variant> sourceValues_;
    data::ConnectionPtr connection_;
    std::string openedWith_;  // the connection text the connection was opened with
    std::unique_ptr<data::Recordset> recordset_;
};

}  // namespace orlan::report
