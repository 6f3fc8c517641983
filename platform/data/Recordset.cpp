#include "orlan/data/Recordset.h"

#include <algorithm>

#include "SharedNameIndex.h"
#include "SqlScanner.h"
#include "ValueCodec.h"
#include "backend/Backend.h"
#include "orlan/data/Errors.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

constexpr long kConnectionUnusable = 3709;
constexpr long kNoCommandText = -2147217908;
constexpr long kDeletedRow = -2147217885;
constexpr const char* kKeyAlias = "orlan_key_";

}  // namespace

// --- Field -------------------------------------------------------------------

void Field::SetValue(const Variant& value) { owner_->SetValueAt(index_, value); }

const Variant& Field::OriginalValue() const {
    owner_->RequireCurrent(kFieldSource);
    if (owner_->editMode_ == adEditInProgress) return owner_->original_.values[index_];
    return owner_->CurrentRow().values[index_];
}

// --- Recordset: opening and closing -----------------------------------------

Recordset::Recordset() = default;

Recordset::~Recordset() = default;

void Recordset::Open(std::string_view source, const ConnectionPtr& connection, CursorTypeEnum cursorType,
                     LockTypeEnum lockType, long options) {
    Open(source, {}, connection, cursorType, lockType, options);
}

void Recordset::Open(std::string_view source, const std::vector<Variant>& parameters, const ConnectionPtr& connection,
                     CursorTypeEnum cursorType, LockTypeEnum lockType, long) {
    RequireOpenable(source, connection);
    if (auto exec = ParseExecText(source, parameters)) {
        ProcedureOutcome outcome = CallProcedure(*connection, exec->procedure, exec->arguments);
        source_ = std::string(source);
        if (outcome.result && outcome.result->returnedRows) OpenResult(std::move(*outcome.result), connection);
        return;
    }
    opening_ = false;
    const PreparedOpen prepared = PrepareOpen(source, connection, cursorType, lockType);
    QueryResult result;
    if (prepared.knownEmpty) {
        for (std::size_t k = 0; k < hiddenKeys_; ++k)
            result.columns.push_back({kKeyAlias + std::to_string(k + 1), table_->columns[keyColumns_[k]].type});
        for (const TableColumn& column : table_->columns) result.columns.push_back({column.name, column.type});
    } else {
        try {
            result = connection->OpenBackend().Run(prepared.sql, parameters);
        } catch (...) {
            connection->RaiseCurrentError();
        }
        if (keepAnswer_) connection->KeepAnswer(source_, parameters, result);
    }
    TakeOpened(result);
}

Statement Recordset::OpeningStatement(std::string_view source, const std::vector<Variant>& parameters,
                                      const ConnectionPtr& connection, CursorTypeEnum cursorType,
                                      LockTypeEnum lockType) {
    RequireOpenable(source, connection);
    if (ParseExecText(source, parameters))
        Raise(dberr::ErrorsInCommand, "A procedure's recordset cannot be opened from an answer read beforehand.",
              kRecordsetSource);
    Statement query{PrepareOpen(source, connection, cursorType, lockType).sql, parameters};
    opening_ = true;
    return query;
}

void Recordset::OpenWith(QueryResult result) {
    if (open_) RaiseObjectOpen(kRecordsetSource);
    if (!opening_)
        Raise(dberr::ErrorsInCommand, "The recordset was given an answer without the statement it answers.",
              kRecordsetSource);
    opening_ = false;
    TakeOpened(result);
}

void Recordset::RequireOpenable(std::string_view source, const ConnectionPtr& connection) const {
    if (open_) RaiseObjectOpen(kRecordsetSource);
    if (!connection || !connection->IsOpen())
        Raise(kConnectionUnusable,
              "The connection cannot be used to perform this operation. It is either closed or invalid in this context.",
              kRecordsetSource);
    connection->Errors().Clear();
    // As the provider does, an empty statement opens nothing.
    if (Trim(source).empty()) Raise(kNoCommandText, "Command text was not set for the command object.", kRecordsetSource);
}

Recordset::PreparedOpen Recordset::PrepareOpen(std::string_view source, const ConnectionPtr& connection,
                                               CursorTypeEnum cursorType, LockTypeEnum lockType) {
    connection_ = connection;
    source_ = std::string(source);
    cursorType_ = cursorType == adOpenUnspecified ? adOpenForwardOnly : cursorType;
    lockType_ = lockType == adLockUnspecified ? adLockReadOnly : lockType;

    PreparedOpen prepared{source_, false};
    hiddenKeys_ = 0;
    // As on the server, such a query opens for reading and refuses changes.
    const std::vector<sql::Token> tokens =
        lockType_ != adLockReadOnly ? sql::Tokenise(source_) : std::vector<sql::Token>();
    grouped_ = lockType_ != adLockReadOnly && sql::IsGroupedQuery(tokens);
    if (lockType_ != adLockReadOnly && !grouped_) {
        const std::vector<sql::FromTable> tables = sql::FromTables(tokens);
        ResolveBaseTable(tables.empty() ? std::string_view() : tables.front().name);
        if (!keyColumns_.empty()) {
            std::string qualifier = baseTable_;
            for (const auto& table : tables)
                if (EqualsNoCase(sql::LastNameOf(table.name), table_->name)) qualifier = table.Qualifier();
            std::string keys;
            for (std::size_t k = 0; k < keyColumns_.size(); ++k) {
                if (k > 0) keys += ", ";
                keys += qualifier + "." + sql::QuoteIfNeeded(table_->columns[keyColumns_[k]].name) + " AS " + kKeyAlias +
                        std::to_string(k + 1);
            }
            if (auto withKeys = sql::PrependSelectColumns(source_, tokens, keys)) {
                prepared.sql = *withKeys;
                hiddenKeys_ = keyColumns_.size();
            }
        }
        // A recordset opened only to add rows: its columns are the table's,
        // known already, so the database need not be asked.
        prepared.knownEmpty = table_ && tables.size() == 1 &&
                              EqualsNoCase(sql::LastNameOf(tables.front().name), table_->name) &&
                              sql::SelectsAllOfNoRows(tokens);
    }
    return prepared;
}

void Recordset::TakeOpened(QueryResult& result) {
    // Hidden key columns come first in the result; keep them after the fields.
    // A result without them (a back end that described no columns) is the
    // statement's failure, not rows to take apart.
    if (result.columns.size() < hiddenKeys_)
        Raise(dberr::ErrorsInCommand, "The database answered a query without the key columns the data layer asked for.",
              kProviderSource);
    if (hiddenKeys_ > 0) {
        std::rotate(result.columns.begin(), result.columns.begin() + static_cast<long>(hiddenKeys_), result.columns.end());
        for (auto& row : result.rows)
            std::rotate(row.begin(), row.begin() + static_cast<long>(hiddenKeys_), row.end());
    }
    TakeRows(result);
}

void Recordset::OpenLookUp(std::string_view source, const ConnectionPtr& connection) {
    OpenLookUp(source, {}, connection);
}

void Recordset::OpenLookUp(std::string_view source, const std::vector<Variant>& parameters,
                           const ConnectionPtr& connection) {
    if (open_) RaiseObjectOpen(kRecordsetSource);
    if (connection && connection->IsOpen()) {
        if (const QueryResult* kept = connection->KeptAnswer(Connection::AnswerKey(source, parameters))) {
            connection->Errors().Clear();
            OpenResult(*kept, connection);
            source_ = std::string(source);
            cursorType_ = adOpenKeyset;
            return;
        }
    }
    keepAnswer_ = true;
    try {
        Open(source, parameters, connection, adOpenKeyset, adLockReadOnly);
    } catch (...) {
        keepAnswer_ = false;
        throw;
    }
    keepAnswer_ = false;
}

void Recordset::OpenResult(QueryResult result, const ConnectionPtr& connection) {
    connection_ = connection;
    grouped_ = false;
    cursorType_ = adOpenStatic;
    lockType_ = adLockReadOnly;
    hiddenKeys_ = 0;
    TakeRows(result);
}

void Recordset::TakeRows(QueryResult& result) {
    updateText_.clear();
    rows_.clear();
    rows_.reserve(result.rows.size());
    for (auto& values : result.rows) rows_.push_back({std::move(values), false, {}, {}, {}});
    BuildFields(result);
    open_ = true;
    position_ = 0;
    liveRows_.Reset(rows_.size());
}

void Recordset::ResolveBaseTable(std::string_view firstTable) {
    table_.reset();
    keyColumns_.clear();
    baseTable_ = uniqueTable_.empty() ? std::string(firstTable) : uniqueTable_;
    if (baseTable_.empty()) return;
    try {
        table_ = connection_->OpenBackend().DescribeTable(baseTable_);
    } catch (...) {
        connection_->RaiseCurrentError();
    }
    if (table_) keyColumns_ = table_->PrimaryKey();
}

void Recordset::BuildFields(const QueryResult& result) {
    fields_.clear();
    const std::size_t visible = result.columns.size() - hiddenKeys_;
    columnNames_ = SharedResultNames(result.columns, visible);
    const std::shared_ptr<const BaseColumns> base = SharedBaseColumns(columnNames_, result.columns, table_);
    fieldColumn_ = base->columns;
    fields_.reserve(visible);
    for (std::size_t i = 0; i < visible; ++i) {
        DataTypeEnum type = base->types[i];
        if (type == adVariant) {
            for (const auto& row : rows_) {
                if (row.values[i].IsNull()) continue;
                switch (row.values[i].Type()) {
                case VarType::Long: type = adInteger; break;
                case VarType::Double: type = adDouble; break;
                case VarType::Date: type = adDBTimeStamp; break;
                default: type = adVarChar; break;
                }
                break;
            }
        }
        fields_.push_back(Field(this, i, &columnNames_->names[i], type));
    }
    dirty_.assign(fields_.size(), false);
}

void Recordset::Close() {
    RequireOpen();
    if (editMode_ != adEditNone) CancelUpdate();
    open_ = false;
    fields_.clear();
    columnNames_.reset();
    rows_.clear();
    fieldColumn_.clear();
    keyColumns_.clear();
    table_.reset();
    insertStatement_.clear();
    updateText_.clear();
    position_ = -1;
    liveRows_.Reset(0);
    connection_.reset();
}

// --- positions ----------------------------------------------------------------

void Recordset::RequireOpen() const {
    if (!open_) RaiseObjectClosed(kRecordsetSource);
}

void Recordset::RequireUpdatable() const {
    RequireOpen();
    if (lockType_ == adLockReadOnly)
        Raise(dberr::NotSupportedByLockType,
              "Current Recordset does not support updating. This may be a limitation of the provider, or of the "
              "selected locktype.",
              kRecordsetSource);
    if (grouped_)
        Raise(dberr::NotSupportedByLockType,
              "The recordset's query groups or aggregates rows or removes duplicate rows, so its rows cannot be "
              "changed.",
              kRecordsetSource);
}

void Recordset::RequireCurrent(const char* source) const {
    RequireOpen();
    if (position_ < 0 || position_ >= static_cast<long>(rows_.size())) Raise(err::NoCurrentRecord, {}, source);
    if (rows_[static_cast<std::size_t>(position_)].deleted)
        Raise(kDeletedRow, "Row handle referred to a deleted row or a row marked for deletion.", source);
}

Recordset::Row& Recordset::CurrentRow() { return rows_[static_cast<std::size_t>(position_)]; }
const Recordset::Row& Recordset::CurrentRow() const { return rows_[static_cast<std::size_t>(position_)]; }

long Recordset::RecordCount() const {
    RequireOpen();
    return static_cast<long>(liveRows_.Count());
}

bool Recordset::IsBOF() const {
    RequireOpen();
    return position_ < 0 || RecordCount() == 0;
}

bool Recordset::IsEOF() const {
    RequireOpen();
    return position_ >= static_cast<long>(rows_.size()) || RecordCount() == 0;
}

long Recordset::AbsolutePosition() const {
    if (IsBOF() || IsEOF()) return -1;
    return static_cast<long>(liveRows_.Before(static_cast<std::size_t>(position_) + 1));
}

long Recordset::LiveRowAt(long rank) const {
    if (rank < 0) return -1;
    return static_cast<long>(liveRows_.PositionOf(static_cast<std::size_t>(rank)));
}

long Recordset::LiveBefore(long position) const {
    return position <= 0 ? 0 : static_cast<long>(liveRows_.Before(static_cast<std::size_t>(position)));
}

void Recordset::MoveTo(long position, int direction) {
    // The first row not deleted from the position on, or the last up to it.
    position_ = direction > 0 ? LiveRowAt(LiveBefore(position)) : LiveRowAt(LiveBefore(position + 1) - 1);
}

void Recordset::FinishPendingEdit() {
    if (editMode_ != adEditNone) Update();
}

void Recordset::MoveFirst() {
    RequireOpen();
    FinishPendingEdit();
    if (RecordCount() == 0) Raise(err::NoCurrentRecord, {}, kRecordsetSource);
    MoveTo(0, +1);
}

void Recordset::MoveLast() {
    RequireOpen();
    FinishPendingEdit();
    if (RecordCount() == 0) Raise(err::NoCurrentRecord, {}, kRecordsetSource);
    MoveTo(static_cast<long>(rows_.size()) - 1, -1);
}

void Recordset::MoveNext() {
    RequireOpen();
    FinishPendingEdit();
    if (IsEOF()) Raise(err::NoCurrentRecord, {}, kRecordsetSource);
    MoveTo(position_ + 1, +1);
}

void Recordset::MovePrevious() {
    RequireOpen();
    FinishPendingEdit();
    if (IsBOF()) Raise(err::NoCurrentRecord, {}, kRecordsetSource);
    MoveTo(position_ - 1, -1);
}

void Recordset::Move(long records) {
    RequireOpen();
    FinishPendingEdit();
    if (records == 0) return;
    // Counted in rows not deleted, from the current row (deleted or not); a
    // move past either end stops there, and one from an end further out raises.
    const long size = static_cast<long>(rows_.size());
    if ((records < 0 && position_ < 0) || (records > 0 && position_ >= size))
        Raise(err::NoCurrentRecord, {}, kRecordsetSource);
    if (records > 0) {
        const long standingThrough = LiveBefore(position_ + 1);
        position_ = records > RecordCount() - standingThrough ? size : LiveRowAt(standingThrough + records - 1);
    } else {
        position_ = LiveRowAt(LiveBefore(position_) + records);
    }
}

// --- fields ---------------------------------------------------------------------

long Recordset::FieldCount() const {
    RequireOpen();
    return static_cast<long>(fields_.size());
}

bool Recordset::HasField(std::string_view name) const {
    return columnNames_ && columnNames_->index.Find(name).has_value();
}

Field& Recordset::Fields(std::string_view name) {
    RequireOpen();
    if (const auto position = columnNames_ ? columnNames_->index.Find(name) : std::nullopt) return fields_[*position];
    RaiseItemNotFound(kRecordsetSource);
}

void Recordset::RaiseNoField() const {
    RequireOpen();
    RaiseItemNotFound(kRecordsetSource);
}

const Variant& Recordset::ValueAt(std::size_t field) const {
    if (!OnLiveRow()) RequireCurrent(kFieldSource);
    return CurrentRow().values[field];
}

void Recordset::SetValueAt(std::size_t field, const Variant& value) {
    if (!Updatable()) RequireUpdatable();
    if (!OnLiveRow()) RequireCurrent(kFieldSource);
    const DataTypeEnum type = fields_[field].Type();
    Variant conformed = ConformToType(value, type);
    if (editMode_ == adEditNone) {
        editMode_ = adEditInProgress;
        original_ = CurrentRow();
        dirty_.assign(fields_.size(), false);
    }
    CurrentRow().values[field] = std::move(conformed);
    dirty_[field] = true;
}

}  // namespace orlan::data
