#include "orlan/report/DataControl.h"

namespace orlan::report {

DataControl::DataControl(std::string connectionString, std::string source)
    : connectionString_(std::move(connectionString)), source_(std::move(source)) {}

DataControl::~DataControl() = default;

void DataControl::SetConnectionString(std::string text) {
    connectionString_ = std::move(text);
    recordset_.reset();
}

void DataControl::SetSource(std::string sql, std::vector<Variant> values) {
    source_ = std::move(sql);
    sourceValues_ = std::move(values);
    recordset_.reset();
}

data::Recordset& DataControl::Recordset() {
    if (recordset_) return *recordset_;
    if (!connection_ || !connection_->IsOpen() || openedWith_ != connectionString_) {
        connection_.reset();
        auto connection = data::Connection::Create();
        connection->Open(connectionString_);
        connection_ = std::move(connection);
        openedWith_ = connectionString_;
    }
    auto recordset = std::make_unique<data::Recordset>();
    recordset->Open(source_, sourceValues_, connection_, data::adOpenKeyset, data::adLockReadOnly);
    recordset_ = std::move(recordset);
    return *recordset_;
}

long DataControl::RecordCount() { return Recordset().RecordCount(); }

void DataControl::Refresh() { recordset_.reset(); }

void DataControl::Close() {
    recordset_.reset();
    connection_.reset();
    openedWith_.clear();
}

}  // namespace orlan::report
