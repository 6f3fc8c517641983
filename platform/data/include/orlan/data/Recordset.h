#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/DataTypes.h"
#include "orlan/data/LiveRows.h"
#include "orlan/data/NameIndex.h"
#include "orlan/data/QueryResult.h"
#include "orlan/data/TableInfo.h"
#include "orlan/value/Variant.h"

namespace orlan::data {

class Recordset;
struct ResultNames;  // the column names a result shares with others of the same columns

// One column of the current record.
class Field {
public:
    const std::string& Name() const { return *name_; }
    DataTypeEnum Type() const { return type_; }
    // The value in the current record; raises error 3021 when there is none.
    const Variant& Value() const;
    // Sets the value in the current record, converted to the column's type;
    // on a record being read this starts an edit that Update writes back.
    void SetValue(const Variant& value);
    // The value as read, before any change of the current edit.
    const Variant& OriginalValue() const;

    operator const Variant&() const { return Value(); }
    Field& operator=(const Variant& value) {
        SetValue(value);
        return *this;
    }

private:
    friend class Recordset;
    // The name is held by the recordset's shared column names.
    Field(Recordset* owner, std::size_t index, const std::string* name, DataTypeEnum type)
        : owner_(owner), index_(index), name_(name), type_(type) {}

    Recordset* owner_;
    std::size_t index_;
    const std::string* name_;
    DataTypeEnum type_;
};

// A materialised keyset: opening runs the query and keeps its rows. Opened
// for change (any lock type but read-only), additions, changes and deletions
// are written back to the query's one base table by its primary key; for a
// query over several tables, SetUniqueTable names the table changes go to.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void Open(std::string_view source, const ConnectionPtr& connection, CursorTypeEnum cursorType = adOpenForwardOnly,
              LockTypeEnum lockType = adLockReadOnly, long options = -1);
    // The same for a statement whose values are marked with "?", in order;
    // opened for change, its rows are written back by key as any others.
    void Open(std::string_view source, const std::vector<Variant>& parameters, const ConnectionPtr& connection,
              CursorTypeEnum cursorType = adOpenForwardOnly, LockTypeEnum lockType = adLockReadOnly, long options = -1);
    // Opening in two halves, so that the queries of several recordsets travel
    // with other reads in one round trip (OpenTogether.h): the statement the
    // open would run, then the open with that statement's answer, as Open
    // with the same arguments opens. Not for a procedure's text.
    Statement OpeningStatement(std::string_view source, const std::vector<Variant>& parameters,
                               const ConnectionPtr& connection, CursorTypeEnum cursorType = adOpenForwardOnly,
                               LockTypeEnum lockType = adLockReadOnly);
    void OpenWith(QueryResult result);
    // Opens the rows a procedure or a statement already produced.
    void OpenResult(QueryResult result, const ConnectionPtr& connection);
    // Opens a look-up read-only (keyset). While a run keeps the answers of
    // its look-ups (AnswersKeptForRun), one asked again opens the rows it
    // answered the first time without a statement.
    void OpenLookUp(std::string_view source, const ConnectionPtr& connection);
    // The same with values marked "?": a look-up asked again with the same values.
    void OpenLookUp(std::string_view source, const std::vector<Variant>& parameters, const ConnectionPtr& connection);
    void Close();
    ObjectStateEnum State() const { return open_ ? adStateOpen : adStateClosed; }

    // The table whose rows an update writes, for a query over a join.
    void SetUniqueTable(std::string table) { uniqueTable_ = std::move(table); }

    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long records);
    // Records not deleted.
    long RecordCount() const;
    // 1-based position of the current record, or -1 at BOF/EOF.
    long AbsolutePosition() const;

    long FieldCount() const;
    Field& Fields(std::string_view name);
    Field& Fields(long index);
    // The names of the fields, shared by every open recordset of the same
    // names in the same order (empty while closed): the position a name
    // finds on one holds on all of them.
    const std::shared_ptr<const ResultNames>& ColumnNames() const { return columnNames_; }
    Field& operator[](std::string_view name) { return Fields(name); }
    bool HasField(std::string_view name) const;

    void AddNew();
    // Writes the edit or addition in progress. Opened with
    // adLockBatchOptimistic, an edit or an addition is kept in the recordset
    // instead, readable as any row, until UpdateBatch writes it; closing
    // drops what is kept.
    void Update();
    // Writes what is kept, in the order of the rows: edits sent together
    // (one round trip on PostgreSQL), additions one after another that set
    // the same fields by one statement. A row that another user changed
    // since it was read takes back its values as read and raises the
    // conflict error once the others are written; a failing statement raises
    // with the rows before it written and the rest still kept.
    void UpdateBatch();
    // The same for a caller done with the recordset, which it closes once written:
    // the new rows' keys are not read back, so in a transaction begun with
    // UndoneWithTheTransaction additions travel on without waiting
    // (PostgreSQL), a failure then raised by a later call of the connection.
    void UpdateBatchAndClose();
    void CancelUpdate();
    // Gives up an edit or addition in progress, for a caller cleaning up after
    // a failure; nothing pending, or a closed recordset, is left as it is.
    void CancelPendingEdit();
    void Delete();
    EditModeEnum EditMode() const { return editMode_; }

    const std::string& Source() const { return source_; }
    CursorTypeEnum CursorType() const { return cursorType_; }
    LockTypeEnum LockType() const { return lockType_; }
    const ConnectionPtr& ActiveConnection() const { return connection_; }

private:
    friend class Field;
    struct Row {
        std::vector<Variant> values;  // visible fields, then hidden key columns
        bool deleted = false;
        // Fields an insert left to the database (defaults): their stored
        // values are not known here, so an update does not compare them.
        std::vector<bool> unknown;
        // An addition or edit kept for UpdateBatch: the fields it sets; empty otherwise.
        std::vector<bool> held;
        // A kept edit: the row as it was read, which the change goes to.
        std::shared_ptr<const Row> keptEdit;
    };

    void RequireOpen() const;
    // Fields(index) for an index that is not a field's, or on closed rows: raises.
    [[noreturn]] void RaiseNoField() const;
    void RequireOpenable(std::string_view source, const ConnectionPtr& connection) const;
    // The query an open runs (with the hidden key columns of an open for
    // change), and whether its answer is known without asking: no rows.
    struct PreparedOpen {
        std::string sql;
        bool knownEmpty;
    };
    PreparedOpen PrepareOpen(std::string_view source, const ConnectionPtr& connection, CursorTypeEnum cursorType,
                             LockTypeEnum lockType);
    // Takes the answer of the prepared query (hidden key columns first).
    void TakeOpened(QueryResult& result);
    void RequireUpdatable() const;
    // What RequireUpdatable asks, without a call: open for change, and not of grouped rows.
    bool Updatable() const { return open_ && lockType_ != adLockReadOnly && !grouped_; }
    void RequireCurrent(const char* source) const;
    // Open and on a row not deleted: what every field read and write needs,
    // asked without a call; RequireCurrent says which it is not.
    bool OnLiveRow() const {
        return open_ && position_ >= 0 && position_ < static_cast<long>(rows_.size()) &&
               !rows_[static_cast<std::size_t>(position_)].deleted;
    }
    Row& CurrentRow();
    const Row& CurrentRow() const;
    // Takes the rows of a result (hidden key columns last) and stands on the first.
    void TakeRows(QueryResult& result);
    void BuildFields(const QueryResult& result);
    void MoveTo(long position, int direction);
    // The position of the row not deleted of the rank (0 the first): -1
    // before the first, the row count past the last.
    long LiveRowAt(long rank) const;
    // Rows not deleted before the position.
    long LiveBefore(long position) const;
    void FinishPendingEdit();
    const Variant& ValueAt(std::size_t field) const;
    void SetValueAt(std::size_t field, const Variant& value);
    // The table changes go to: the unique table, else the first of the FROM clause.
    void ResolveBaseTable(std::string_view firstTable);
    const std::string& InsertStatement();
    void WriteInsert();
    // After an insert of the row (dirty_ its fields): which fields the
    // database filled, and the key to find the row by.
    void MarkInserted(Row& row);
    // Whether an insert of those fields leaves the identity to the database.
    bool IdentityLeftToDatabase(const std::vector<bool>& setFields) const;
    // Whether such an insert reads the new identity back (not for UpdateBatchAndClose).
    bool ReadsNewIdentity(const std::vector<bool>& setFields) const;
    // Inserts the kept additions [first, last), all of the same fields.
    void WriteHeldRows(std::size_t first, std::size_t last);
    // Inserts the kept additions [first, last) by one statement that answers their identities.
    void WriteHeldRowsReturningIdentity(std::size_t first, std::size_t last, const std::string& sql,
                                        const std::vector<Variant>& values);
    // Writes the kept edits [first, last).
    void WriteKeptEdits(std::size_t first, std::size_t last);
    void WriteUpdate();
    // The update of the changed fields of a row read as `original`; nothing
    // when no field changed.
    std::optional<Statement> UpdateStatementOf(const Row& original, const Row& row,
                                               const std::vector<bool>& changed) const;
    // How an update's text treats a field: not set; set; set where it was
    // Null; set where it still holds the value read.
    enum class UpdateForm : unsigned char { Unchanged, Set, SetWasNull, SetWasValue };
    std::string UpdateText(const std::vector<UpdateForm>& form) const;
    // After the row's update: its key and the fields now known.
    void MarkUpdated(Row& row, const std::vector<bool>& changed);
    std::vector<Variant> KeyOf(const Row& row) const;
    std::string KeyCondition() const;

    ConnectionPtr connection_;
    std::string source_;
    CursorTypeEnum cursorType_ = adOpenForwardOnly;
    LockTypeEnum lockType_ = adLockReadOnly;
    bool open_ = false;
    bool keepAnswer_ = false;  // the open in progress is a look-up whose answer a run keeps
    bool newKeysUnread_ = false;  // UpdateBatchAndClose: additions read no identity back
    bool opening_ = false;     // OpeningStatement prepared the open that OpenWith ends
    std::string uniqueTable_;

    std::vector<Field> fields_;
    std::shared_ptr<const ResultNames> columnNames_;  // shared by results of the same columns
    std::vector<Row> rows_;
    long position_ = -1;  // -1 BOF, rows_.size() EOF
    LiveRows liveRows_;   // which rows are not deleted

    // Write-back: the base table, its description, which field is which column.
    std::string baseTable_;
    std::shared_ptr<const TableInfo> table_;
    std::vector<std::optional<std::size_t>> fieldColumn_;  // base-table column of each field
    std::vector<std::size_t> keyColumns_;                  // base-table columns of the primary key
    std::size_t hiddenKeys_ = 0;                            // key columns fetched behind the scenes
    bool grouped_ = false;                                  // rows stand for groups: never changed

    EditModeEnum editMode_ = adEditNone;
    long positionBeforeAdd_ = -1;
    Row original_;
    std::vector<bool> dirty_;
    std::string insertStatement_;      // the last insert's text, and the fields it sets
    std::vector<bool> insertFields_;
    mutable std::vector<UpdateForm> updateForm_;  // the last update's form and text
    mutable std::string updateText_;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

// A field found by its position on open rows costs no call into the library.
inline Field& Recordset::Fields(long index) {
    if (!open_ || index < 0 || index >= static_cast<long>(fields_.size())) RaiseNoField();
    return fields_[static_cast<std::size_t>(index)];
}

// A field read on a live row costs no call into the library.
inline const Variant& Field::Value() const {
    if (owner_->OnLiveRow()) return owner_->rows_[static_cast<std::size_t>(owner_->position_)].values[index_];
    return owner_->ValueAt(index_);
}

}  // namespace orlan::data
