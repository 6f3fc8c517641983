// Writing a recordset's additions, changes and deletions back to its base table.
#include <algorithm>

#include "SqlScanner.h"
#include "backend/Backend.h"
#include "orlan/data/Errors.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr long kInsufficientKeyInformation = -2147467259;
constexpr const char* kCursorEngineSource = "Microsoft Cursor Engine";

[[noreturn]] void RaiseInsufficientKeys() {
    Raise(kInsufficientKeyInformation, "Insufficient key column information for updating or refreshing.",
          kCursorEngineSource);
}

}  // namespace

void Recordset::AddNew() {
    RequireUpdatable();
    FinishPendingEdit();
    Row row;
    row.values.assign(fields_.size() + hiddenKeys_, Variant::Null());
    rows_.push_back(std::move(row));
    ++liveRows_;
    positionBeforeAdd_ = position_;
    position_ = static_cast<long>(rows_.size()) - 1;
    dirty_.assign(fields_.size(), false);
    editMode_ = adEditAdd;
}

void Recordset::CancelPendingEdit() {
    if (open_ && editMode_ != adEditNone) CancelUpdate();
}

void Recordset::CancelUpdate() {
    RequireOpen();
    if (editMode_ == adEditAdd) {
        rows_.pop_back();
        --liveRows_;
        position_ = std::min(positionBeforeAdd_, static_cast<long>(rows_.size()));
    } else if (editMode_ == adEditInProgress) {
        CurrentRow() = original_;
    }
    editMode_ = adEditNone;
    dirty_.assign(fields_.size(), false);
}

void Recordset::Update() {
    RequireUpdatable();
    if (editMode_ == adEditNone) return;
    if (!table_) RaiseInsufficientKeys();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (dirty_[i] && !fieldColumn_[i])
            Raise(kInsufficientKeyInformation, "Insufficient base table information for updating or refreshing.",
                  kCursorEngineSource);
    if (editMode_ == adEditAdd && lockType_ == adLockBatchOptimistic) {
        CurrentRow().held = dirty_;
    } else if (editMode_ == adEditInProgress && !CurrentRow().held.empty()) {
        // A kept addition changed again is still only kept.
        std::vector<bool>& held = CurrentRow().held;
        for (std::size_t i = 0; i < held.size(); ++i) held[i] = held[i] || dirty_[i];
    } else if (editMode_ == adEditAdd) {
        WriteInsert();
    } else {
        WriteUpdate();
    }
    editMode_ = adEditNone;
    dirty_.assign(fields_.size(), false);
}

void Recordset::UpdateBatch() {
    RequireUpdatable();
    FinishPendingEdit();
    // Additions one after another that set the same fields go by one statement.
    constexpr std::size_t kMostRowsAStatement = 50;
    const long position = position_;
    try {
        for (std::size_t first = 0; first < rows_.size();) {
            if (rows_[first].held.empty()) {
                ++first;
                continue;
            }
            std::size_t last = first + 1;
            if (!IdentityLeftToDatabase(rows_[first].held))
                while (last < rows_.size() && last - first < kMostRowsAStatement && rows_[last].held == rows_[first].held)
                    ++last;
            WriteHeldRows(first, last);
            first = last;
        }
    } catch (...) {
        position_ = position;
        dirty_.assign(fields_.size(), false);
        throw;
    }
    position_ = position;
    dirty_.assign(fields_.size(), false);
}

bool Recordset::IdentityLeftToDatabase(const std::vector<bool>& setFields) const {
    const std::optional<std::size_t> identity = table_->Identity();
    if (!identity) return false;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (setFields[i] && fieldColumn_[i] == identity) return false;
    return true;
}

void Recordset::WriteHeldRows(std::size_t first, std::size_t last) {
    if (last - first == 1) {
        position_ = static_cast<long>(first);
        dirty_ = rows_[first].held;
        WriteInsert();
        rows_[first].held.clear();
        return;
    }
    dirty_ = rows_[first].held;
    // The one-row statement's text, its row of marks repeated.
    const std::string& single = InsertStatement();
    const std::string::size_type marks = single.rfind(" VALUES (");
    if (marks == std::string::npos) {
        // Nothing set: each row its own default values.
        for (std::size_t at = first; at < last; ++at) WriteHeldRows(at, at + 1);
        return;
    }
    const std::string row = single.substr(marks + 8);
    std::string sql = single.substr(0, marks + 8);
    std::vector<Variant> values;
    for (std::size_t at = first; at < last; ++at) {
        sql += at == first ? row : ", " + row;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (dirty_[i]) values.push_back(rows_[at].values[i]);
    }
    try {
        connection_->OpenBackend().Send(sql, values);
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    for (std::size_t at = first; at < last; ++at) {
        MarkInserted(rows_[at]);
        rows_[at].held.clear();
    }
}

const std::string& Recordset::InsertStatement() {
    // Rows added one after another set the same fields: build the text once.
    if (insertStatement_.empty() || insertFields_ != dirty_) {
        std::string columns, placeholders;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (!dirty_[i]) continue;
            if (!columns.empty()) {
                columns += ", ";
                placeholders += ", ";
            }
            columns += sql::QuoteIfNeeded(table_->columns[*fieldColumn_[i]].name);
            placeholders += "?";
        }
        const std::string target = "INSERT INTO " + baseTable_;
        insertStatement_ = columns.empty() ? target + " DEFAULT VALUES"
                                           : target + " (" + columns + ") VALUES (" + placeholders + ")";
        insertFields_ = dirty_;
    }
    return insertStatement_;
}

void Recordset::WriteInsert() {
    std::vector<Variant> values;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (dirty_[i]) values.push_back(CurrentRow().values[i]);
    const std::string& sql = InsertStatement();
    Row& row = CurrentRow();
    try {
        Backend& backend = connection_->OpenBackend();
        const std::optional<std::size_t> identity = table_->Identity();
        bool identityAssigned = false;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (dirty_[i] && identity && fieldColumn_[i] == identity) identityAssigned = true;
        if (identity && !identityAssigned) {
            const Variant newId = backend.InsertReturningIdentity(sql, values, table_->columns[*identity].name);
            for (std::size_t i = 0; i < fields_.size(); ++i)
                if (fieldColumn_[i] == identity) row.values[i] = newId;
            for (std::size_t k = 0; k < hiddenKeys_; ++k)
                if (keyColumns_[k] == *identity) row.values[fields_.size() + k] = newId;
        } else {
            // Nothing to read back: inside a transaction that any failure undoes
            // whole, the row may travel on without waiting for its answer.
            backend.Send(sql, values);
        }
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    MarkInserted(row);
}

void Recordset::MarkInserted(Row& row) {
    const std::optional<std::size_t> identity = table_->Identity();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (dirty_[i] || (identity && fieldColumn_[i] == identity)) continue;
        if (row.unknown.empty()) row.unknown.assign(fields_.size(), false);
        row.unknown[i] = true;
    }
    // The new row's key, for later changes: the values given for the key columns.
    for (std::size_t k = 0; k < hiddenKeys_; ++k) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fieldColumn_[i] == keyColumns_[k] && !row.values[i].IsNull()) row.values[fields_.size() + k] = row.values[i];
    }
}

std::vector<Variant> Recordset::KeyOf(const Row& row) const {
    std::vector<Variant> key;
    if (hiddenKeys_ == keyColumns_.size() && hiddenKeys_ > 0) {
        for (std::size_t k = 0; k < hiddenKeys_; ++k) key.push_back(row.values[fields_.size() + k]);
        return key;
    }
    // No hidden keys (a DISTINCT query): the key must be among the fields.
    for (std::size_t column : keyColumns_) {
        const auto field = std::find(fieldColumn_.begin(), fieldColumn_.end(), std::optional<std::size_t>(column));
        if (field == fieldColumn_.end()) RaiseInsufficientKeys();
        key.push_back(row.values[static_cast<std::size_t>(field - fieldColumn_.begin())]);
    }
    return key;
}

std::string Recordset::KeyCondition() const {
    if (keyColumns_.empty()) RaiseInsufficientKeys();
    std::string condition;
    for (std::size_t k = 0; k < keyColumns_.size(); ++k) {
        if (k > 0) condition += " AND ";
        condition += sql::QuoteIfNeeded(table_->columns[keyColumns_[k]].name) + " = ?";
    }
    return condition;
}

void Recordset::WriteUpdate() {
    std::string assignments;
    std::string unchanged;  // each changed column still holds what was read
    std::vector<Variant> values;
    std::vector<Variant> originals;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!dirty_[i]) continue;
        const std::string column = sql::QuoteIfNeeded(table_->columns[*fieldColumn_[i]].name);
        if (!assignments.empty()) assignments += ", ";
        assignments += column + " = ?";
        values.push_back(CurrentRow().values[i]);
        const Variant& original = original_.values[i];
        if (!original_.unknown.empty() && original_.unknown[i]) {
            // left to a default at insert: nothing to compare
        } else if (original.IsNull()) {
            unchanged += " AND " + column + " IS NULL";
        } else if (fields_[i].Type() == adCurrency) {
            // Money kept as a double (SQLite) may carry digits past the fourth place.
            unchanged += " AND ROUND(" + column + ", 4) = ?";
            originals.push_back(original);
        } else {
            unchanged += " AND " + column + " = ?";
            originals.push_back(original);
        }
    }
    if (assignments.empty()) return;
    const std::vector<Variant> key = KeyOf(original_);
    values.insert(values.end(), key.begin(), key.end());
    values.insert(values.end(), originals.begin(), originals.end());
    const std::string sql = "UPDATE " + baseTable_ + " SET " + assignments + " WHERE " + KeyCondition() + unchanged;
    long changed = 0;
    try {
        changed = connection_->OpenBackend().Run(sql, values).rowsAffected;
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (changed == 0) {
        CurrentRow() = original_;
        editMode_ = adEditNone;
        RaiseRowChangedSinceRead(*connection_);
    }
    // A changed key: later changes find the row by its new key.
    Row& row = CurrentRow();
    for (std::size_t k = 0; k < hiddenKeys_; ++k)
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fieldColumn_[i] == keyColumns_[k] && dirty_[i]) row.values[fields_.size() + k] = row.values[i];
    for (std::size_t i = 0; i < row.unknown.size(); ++i)
        if (dirty_[i]) row.unknown[i] = false;
}

void Recordset::Delete() {
    RequireUpdatable();
    if (editMode_ == adEditAdd) {
        CancelUpdate();
        return;
    }
    if (editMode_ == adEditInProgress) CancelUpdate();
    RequireCurrent(kRecordsetSource);
    if (!CurrentRow().held.empty()) {
        // Never written: there is nothing to delete in the database.
        CurrentRow().held.clear();
        CurrentRow().deleted = true;
        --liveRows_;
        return;
    }
    if (!table_) RaiseInsufficientKeys();
    const std::string sql = "DELETE FROM " + baseTable_ + " WHERE " + KeyCondition();
    long deleted = 0;
    try {
        deleted = connection_->OpenBackend().Run(sql, KeyOf(CurrentRow())).rowsAffected;
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (deleted == 0) RaiseRowChangedSinceRead(*connection_);
    CurrentRow().deleted = true;
    --liveRows_;
}

}  // namespace orlan::data
