// Writing a recordset's additions, changes and deletions back to its base table.
#include <algorithm>
#include <utility>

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
    liveRows_.Append();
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
        liveRows_.RemoveLast();
        position_ = std::min(positionBeforeAdd_, static_cast<long>(rows_.size()));
    } else if (editMode_ == adEditInProgress) {
        // The row as read is not needed once it is back.
        CurrentRow() = std::move(original_);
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
        // A kept addition or edit changed again is still only kept.
        std::vector<bool>& held = CurrentRow().held;
        for (std::size_t i = 0; i < held.size(); ++i) held[i] = held[i] || dirty_[i];
    } else if (editMode_ == adEditAdd) {
        WriteInsert();
    } else if (lockType_ == adLockBatchOptimistic) {
        CurrentRow().held = dirty_;
        // The row as read is not needed here once the edit is kept with it.
        CurrentRow().keptEdit = std::make_shared<const Row>(std::move(original_));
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
            if (rows_[first].keptEdit) {
                while (last < rows_.size() && !rows_[last].held.empty() && rows_[last].keptEdit) ++last;
                WriteKeptEdits(first, last);
            } else {
                if (!IdentityLeftToDatabase(rows_[first].held) || connection_->OpenBackend().InsertsRowsReturningIdentity())
                    while (last < rows_.size() && last - first < kMostRowsAStatement && !rows_[last].keptEdit &&
                           rows_[last].held == rows_[first].held)
                        ++last;
                WriteHeldRows(first, last);
            }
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

void Recordset::UpdateBatchAndClose() {
    newKeysUnread_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{newKeysUnread_};
    UpdateBatch();
    Close();
}

bool Recordset::IdentityLeftToDatabase(const std::vector<bool>& setFields) const {
    const std::optional<std::size_t> identity = table_->Identity();
    if (!identity) return false;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (setFields[i] && fieldColumn_[i] == identity) return false;
    return true;
}

bool Recordset::ReadsNewIdentity(const std::vector<bool>& setFields) const {
    return !newKeysUnread_ && IdentityLeftToDatabase(setFields);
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
    if (ReadsNewIdentity(dirty_)) {
        WriteHeldRowsReturningIdentity(first, last, sql, values);
        return;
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

void Recordset::WriteHeldRowsReturningIdentity(std::size_t first, std::size_t last, const std::string& sql,
                                               const std::vector<Variant>& values) {
    const std::size_t identity = *table_->Identity();
    std::vector<Variant> identities;
    try {
        identities = connection_->OpenBackend().InsertRowsReturningIdentity(sql, values, table_->columns[identity].name);
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (identities.size() != last - first)
        Raise(kInsufficientKeyInformation, "The new rows' keys could not be read back.", kCursorEngineSource);
    for (std::size_t at = first; at < last; ++at) {
        Row& row = rows_[at];
        const Variant& newId = identities[at - first];
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fieldColumn_[i] == identity) row.values[i] = newId;
        for (std::size_t k = 0; k < hiddenKeys_; ++k)
            if (keyColumns_[k] == identity) row.values[fields_.size() + k] = newId;
        MarkInserted(row);
        row.held.clear();
    }
}

void Recordset::WriteKeptEdits(std::size_t first, std::size_t last) {
    std::vector<Statement> statements;
    std::vector<std::size_t> edited;
    for (std::size_t at = first; at < last; ++at) {
        if (std::optional<Statement> update = UpdateStatementOf(*rows_[at].keptEdit, rows_[at], rows_[at].held)) {
            statements.push_back(std::move(*update));
            edited.push_back(at);
        } else {
            rows_[at].held.clear();
            rows_[at].keptEdit.reset();
        }
    }
    std::vector<QueryResult> results;
    try {
        connection_->OpenBackend().RunEach(statements, results);
    } catch (...) {
        for (std::size_t n = 0; n < results.size(); ++n) {
            Row& row = rows_[edited[n]];
            MarkUpdated(row, row.held);
            row.held.clear();
            row.keptEdit.reset();
        }
        connection_->RaiseCurrentError();
    }
    bool conflict = false;
    for (std::size_t n = 0; n < results.size(); ++n) {
        Row& row = rows_[edited[n]];
        if (results[n].rowsAffected == 0) {
            conflict = true;
            const Row read = *row.keptEdit;
            row = read;
            continue;
        }
        MarkUpdated(row, row.held);
        row.held.clear();
        row.keptEdit.reset();
    }
    if (conflict) RaiseRowChangedSinceRead(*connection_);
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
        if (ReadsNewIdentity(dirty_)) {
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

std::optional<Statement> Recordset::UpdateStatementOf(const Row& original, const Row& row,
                                                     const std::vector<bool>& changed) const {
    // What the text says of each field; rows of one batch mostly say the same.
    std::vector<UpdateForm> form(fields_.size(), UpdateForm::Unchanged);
    // The values in the text's order: the changed fields', the key's, the originals compared.
    const auto changes = static_cast<std::size_t>(std::count(changed.begin(), changed.end(), true));
    std::vector<Variant> values;
    values.reserve(2 * changes + keyColumns_.size());
    std::vector<Variant> originals;
    originals.reserve(changes);
    bool any = false;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!changed[i]) continue;
        any = true;
        values.push_back(row.values[i]);
        const Variant& before = original.values[i];
        if (!original.unknown.empty() && original.unknown[i]) {
            form[i] = UpdateForm::Set;  // left to a default at insert: nothing to compare
        } else if (before.IsNull()) {
            form[i] = UpdateForm::SetWasNull;
        } else {
            form[i] = UpdateForm::SetWasValue;
            originals.push_back(before);
        }
    }
    if (!any) return std::nullopt;
    if (form != updateForm_ || updateText_.empty()) {
        updateText_ = UpdateText(form);
        updateForm_ = std::move(form);
    }
    const std::vector<Variant> key = KeyOf(original);
    values.insert(values.end(), key.begin(), key.end());
    values.insert(values.end(), std::make_move_iterator(originals.begin()), std::make_move_iterator(originals.end()));
    return Statement{updateText_, std::move(values)};
}

std::string Recordset::UpdateText(const std::vector<UpdateForm>& form) const {
    std::string assignments;
    std::string unchanged;  // each changed column still holds what was read
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (form[i] == UpdateForm::Unchanged) continue;
        const std::string column = sql::QuoteIfNeeded(table_->columns[*fieldColumn_[i]].name);
        if (!assignments.empty()) assignments += ", ";
        assignments += column + " = ?";
        if (form[i] == UpdateForm::SetWasNull) {
            unchanged += " AND " + column + " IS NULL";
        } else if (form[i] == UpdateForm::SetWasValue) {
            // Money kept as a double (SQLite) may carry digits past the fourth place.
            unchanged += fields_[i].Type() == adCurrency ? " AND ROUND(" + column + ", 4) = ?" : " AND " + column + " = ?";
        }
    }
    return "UPDATE " + baseTable_ + " SET " + assignments + " WHERE " + KeyCondition() + unchanged;
}

void Recordset::MarkUpdated(Row& row, const std::vector<bool>& changed) {
    // A changed key: later changes find the row by its new key.
    for (std::size_t k = 0; k < hiddenKeys_; ++k)
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (fieldColumn_[i] == keyColumns_[k] && changed[i]) row.values[fields_.size() + k] = row.values[i];
    for (std::size_t i = 0; i < row.unknown.size(); ++i)
        if (changed[i]) row.unknown[i] = false;
}

void Recordset::WriteUpdate() {
    const std::optional<Statement> update = UpdateStatementOf(original_, CurrentRow(), dirty_);
    if (!update) return;
    long changed = 0;
    try {
        changed = connection_->OpenBackend().Run(update->sql, update->parameters).rowsAffected;
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (changed == 0) {
        CurrentRow() = original_;
        editMode_ = adEditNone;
        RaiseRowChangedSinceRead(*connection_);
    }
    MarkUpdated(CurrentRow(), dirty_);
}

void Recordset::Delete() {
    RequireUpdatable();
    if (editMode_ == adEditAdd) {
        CancelUpdate();
        return;
    }
    if (editMode_ == adEditInProgress) CancelUpdate();
    RequireCurrent(kRecordsetSource);
    Row& row = CurrentRow();
    if (!row.held.empty() && !row.keptEdit) {
        // Never written: there is nothing to delete in the database.
        row.held.clear();
        row.deleted = true;
        liveRows_.MarkDeleted(static_cast<std::size_t>(position_));
        return;
    }
    if (!table_) RaiseInsufficientKeys();
    const std::string sql = "DELETE FROM " + baseTable_ + " WHERE " + KeyCondition();
    long deleted = 0;
    try {
        // A kept edit is given up with the row, found by its key as read.
        deleted = connection_->OpenBackend().Run(sql, KeyOf(row.keptEdit ? *row.keptEdit : row)).rowsAffected;
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (deleted == 0) RaiseRowChangedSinceRead(*connection_);
    row.held.clear();
    row.keptEdit.reset();
    row.deleted = true;
    liveRows_.MarkDeleted(static_cast<std::size_t>(position_));
}

}  // namespace orlan::data
