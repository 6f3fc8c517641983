// Data: binding to a recordset or to the binding settings, reading rows
// through the recordset or the row-values event, and writing changes back.
#include <fmt/core.h>

#include <algorithm>

#include "RecordSource.h"
#include "messages.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/grid/Grid.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::grid {

namespace {

data::LockTypeEnum LockOf(long lockType) {
    return lockType == kLockOptimistic ? data::adLockOptimistic
                                       : (lockType == 2 ? data::adLockPessimistic : data::adLockReadOnly);
}

data::CursorTypeEnum CursorOf(long cursorType) {
    return cursorType >= 0 && cursorType <= 3 ? static_cast<data::CursorTypeEnum>(cursorType) : data::adOpenStatic;
}

}  // namespace

long Grid::RecordTotal() const {
    if (dataMode_ != kDataModeBound) return itemCount_;
    return recordset_ && recordset_->State() == data::adStateOpen ? recordset_->RecordCount() : 0;
}

void Grid::PositionRecordset(long record) const {
    // Reading in record order moves one record at a time.
    if (recordsetPosition_ <= 0 || recordset_->IsBOF() || recordset_->IsEOF()) {
        recordset_->MoveFirst();
        recordsetPosition_ = 1;
    }
    if (record != recordsetPosition_) recordset_->Move(record - recordsetPosition_);
    recordsetPosition_ = record;
}

Variant Grid::ReadField(long record, int columnIndex) const {
    if (dataMode_ != kDataModeBound) return ReadRecord(record)[static_cast<std::size_t>(columnIndex)];
    const GridColumn& column = Column(columnIndex);
    if (column.dataField.empty() || !recordset_ || !recordset_->HasField(column.dataField)) return {};
    PositionRecordset(record);
    return recordset_->Fields(column.dataField).Value();
}

std::vector<Variant> Grid::ReadRecord(long record) const {
    std::vector<Variant> values(columns_.size() + 1);
    if (dataMode_ == kDataModeBound) {
        for (int i = 1; i <= ColumnCount(); ++i) values[static_cast<std::size_t>(i)] = ReadField(record, i);
        return values;
    }
    const auto rowValues = std::make_shared<RowValues>();
    const Variant bookmark(static_cast<std::int32_t>(record));
    const_cast<Grid*>(this)->RaiseEvent([&](GridEvents& e) { e.UnboundReadData(record, bookmark, rowValues); });
    for (int i = 1; i <= ColumnCount(); ++i) values[static_cast<std::size_t>(i)] = rowValues->Value(i);
    return values;
}

Variant Grid::Value(long row, int columnIndex) const {
    if (row == kNewRecordRow && row_ == kNewRecordRow) return CurrentValue(columnIndex);
    const Node& node = NodeOf(row);
    Column(columnIndex);
    return node.group ? Variant() : ReadField(node.record, columnIndex);
}

Variant Grid::CurrentValue(int columnIndex) const {
    Column(columnIndex);
    if (const auto found = pending_.find(columnIndex); found != pending_.end()) return found->second;
    if (row_ == kNewRecordRow) return {};
    return Value(row_, columnIndex);
}

RowData Grid::GetRowData(long row) const {
    const Node& node = NodeOf(row);
    RowData data;
    data.row = row;
    data.isGroupRow = node.group;
    data.groupLevel = node.level;
    data.groupCaption = node.caption;
    if (!node.group) {
        data.bookmark = Variant(static_cast<std::int32_t>(node.record));
        data.values = ReadRecord(node.record);
        if (row == row_)
            for (const auto& [index, value] : pending_) data.values[static_cast<std::size_t>(index)] = value;
    } else {
        data.values.resize(columns_.size() + 1);
    }
    return data;
}

void Grid::SetCurrentValue(int columnIndex, const Variant& value) {
    Permit("Value");
    Column(columnIndex);
    if (dataMode_ != kDataModeBound || !recordset_) Raise(kGridNotBound, messages::kNotBound, messages::kSource);
    if (recordset_->LockType() == data::adLockReadOnly) Raise(kGridReadOnly, messages::kReadOnly, messages::kSource);
    if (row_ != kNewRecordRow && (row_ < 1 || NodeOf(row_).group))
        Raise(kNoSuchRow, fmt::format(messages::kNoRow, row_), messages::kSource);
    pending_[columnIndex] = value;
    dataChanged_ = true;
}

bool Grid::Update() {
    Permit("Update");
    if (!dataChanged_ || pending_.empty()) return false;
    const auto cancel = std::make_shared<GridCancel>();
    RaiseEvent([&](GridEvents& e) { e.BeforeUpdate(cancel); });
    if (cancel->IsSet()) return false;
    long record = 0;
    try {
        if (row_ == kNewRecordRow) {
            recordset_->AddNew();
        } else {
            record = NodeOf(row_).record;
            PositionRecordset(record);
        }
        for (const auto& [index, value] : pending_) {
            const GridColumn& column = Column(index);
            if (!column.dataField.empty()) recordset_->Fields(column.dataField).SetValue(value);
        }
        recordset_->Update();
    } catch (...) {
        if (recordset_->EditMode() != data::adEditNone) recordset_->CancelUpdate();
        recordsetPosition_ = 0;
        throw;
    }
    if (record == 0) record = recordset_->RecordCount();
    recordsetPosition_ = 0;
    pending_.clear();
    dataChanged_ = false;
    // The saved record may sort or group elsewhere: it stays current wherever it lands.
    const bool wasNew = row_ == kNewRecordRow;
    BuildRows();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].group || nodes_[i].record != record) continue;
        for (std::size_t g = i; g-- > 0;)
            if (nodes_[g].group && nodes_[g].end > i) expandedPaths_.insert(nodes_[g].path);
        Renumber();
        row_ = wasNew ? kNewRecordRow : RowOfNode(i);
        break;
    }
    RaiseEvent([](GridEvents& e) { e.AfterUpdate(); });
    return true;
}

void Grid::LeaveRow() {
    if (dataChanged_ && !pending_.empty()) Update();
}

void Grid::Delete() {
    Permit("Delete");
    if (dataMode_ != kDataModeBound || !recordset_) Raise(kGridNotBound, messages::kNotBound, messages::kSource);
    if (recordset_->LockType() == data::adLockReadOnly) Raise(kGridReadOnly, messages::kReadOnly, messages::kSource);
    const Node& node = NodeOf(row_);
    if (node.group) Raise(kNoSuchRow, fmt::format(messages::kNotGroupRow, row_), messages::kSource);
    const long record = node.record;
    const auto cancel = std::make_shared<GridCancel>();
    RaiseEvent([&](GridEvents& e) { e.BeforeDelete(cancel); });
    if (cancel->IsSet()) return;
    const Variant bookmark(static_cast<std::int32_t>(record));
    RaiseEvent([&](GridEvents& e) { e.BeforeDeleteEX(row_, bookmark, cancel); });
    if (cancel->IsSet()) return;
    PositionRecordset(record);
    recordsetPosition_ = 0;
    recordset_->Delete();
    pending_.clear();
    dataChanged_ = false;
    const long row = row_;
    BuildRows();
    row_ = RowCount() == 0 ? 0 : std::min(row, RowCount());
    RaiseEvent([](GridEvents& e) { e.AfterDelete(); });
}

// ---- Binding

void Grid::ColumnsFromFields() {
    columns_.clear();
    order_.clear();
    for (long i = 0; i < recordset_->FieldCount(); ++i) {
        GridColumn column;
        column.key = column.caption = column.dataField = recordset_->Fields(i).Name();
        // Two fields of one name (a join) still give columns of their own keys.
        for (int n = 2; IndexOfKey(column.key) != 0; ++n) column.key = column.dataField + "_" + std::to_string(n);
        columns_.push_back(std::move(column));
        order_.push_back(ColumnCount());
    }
    const auto gone = [this](const SortKey& k) { return IndexOfKey(k.columnKey) == 0; };
    std::erase_if(sortKeys_, gone);
    std::erase_if(groups_, gone);
}

void Grid::AfterRowsChanged() {
    if (!keepColumns_ && recordset_) ColumnsFromFields();
    keepColumns_ = false;
    pending_.clear();
    dataChanged_ = false;
    recordsetPosition_ = 0;
    BuildRows();
    col_ = 1;
    for (int position = 1; position <= ColumnCount(); ++position) {
        const GridColumn& column = Column(IndexAtPosition(position));
        if (column.visible && column.selectable) {
            col_ = position;
            break;
        }
    }
}

void Grid::SetRecordset(const data::RecordsetPtr& recordset) {
    Permit("ADORecordset");
    recordset_ = recordset;
    recordSourceChanged_ = false;
    AfterRowsChanged();
}

void Grid::OpenFromBindingSettings() {
    if (connectionString_.empty()) Raise(kGridNotBound, messages::kNotBound, messages::kSource);
    try {
        if (!ownConnection_ || !ownConnection_->IsOpen()) {
            auto connection = data::Connection::Create();
            connection->Open(connectionString_);
            ownConnection_ = std::move(connection);
        }
        auto recordset = std::make_shared<data::Recordset>();
        recordset->Open(RecordSourceStatement(recordSource_), ownConnection_, CursorOf(cursorType_), LockOf(lockType_));
        recordset_ = std::move(recordset);
    } catch (const RuntimeError& e) {
        // The connection text may carry a password: the error never shows it.
        Raise(e.Number(),
              fmt::format(messages::kOpenFailed, data::MaskConnectionSecrets(e.Description(), connectionString_)),
              e.Source());
    }
}

void Grid::Rebind(bool holdSortSettings) {
    Permit("Rebind");
    if (!holdSortSettings) {
        sortKeys_.clear();
        groups_.clear();
    }
    if (dataMode_ == kDataModeBound) {
        if (recordSourceChanged_ || !recordset_) {
            if (recordSource_.empty()) recordset_.reset();
            else OpenFromBindingSettings();
        } else if (recordset_->State() == data::adStateOpen) {
            // The present data read again: the same statement on the same connection.
            auto recordset = std::make_shared<data::Recordset>();
            recordset->Open(recordset_->Source(), recordset_->ActiveConnection(), recordset_->CursorType(),
                            recordset_->LockType());
            recordset_ = std::move(recordset);
        }
        recordSourceChanged_ = false;
    }
    AfterRowsChanged();
}

}  // namespace orlan::grid
