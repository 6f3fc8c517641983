#pragma once

#include <string>
#include <vector>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace PrintLayouts {

namespace modADODataAccessHandler {

// Makes sure the component connection is open: an open one is kept and the
// text left as it is; otherwise the text is converted (written back) and a
// new connection opened from it with a 60-second time-out. False after a
// reported failure.
bool OpenDatabase(std::string& rstrConnection);

// Closes and releases an open connection; a closed one stays in place.
void CloseDatabase();

}  // namespace modADODataAccessHandler

namespace modDataAccessHandler {

// Recordsets on the component connection, of a statement whose values are
// marked with "?", in order; a failure to open raises.
using Values = std::vector<orlan::Variant>;
bool OpenRecordsetKeysetReadOnly(const std::string& sql, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetDynamic(const std::string& sql, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetKeysetReadOnly(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetKeysetOptimistic(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetDynamic(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset);
inline bool OpenRecordsetKeysetReadOnly(const orlan::data::Statement& statement, orlan::data::RecordsetPtr& recordset) {
    return OpenRecordsetKeysetReadOnly(statement.sql, statement.parameters, recordset);
}

// Closes an open recordset and releases it; a failure is reported.
void CloseRecordset(orlan::data::RecordsetPtr& recordset);

// A recordset closed through CloseRecordset when its scope ends.
class ScopedRecordset {
public:
    ScopedRecordset() = default;
    ~ScopedRecordset() { CloseRecordset(recordset_); }
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;
    void OpenReadOnly(const std::string& sql, const Values& values = {}) {
        OpenRecordsetKeysetReadOnly(sql, values, recordset_);
    }
    void OpenReadOnly(const orlan::data::Statement& statement) { OpenReadOnly(statement.sql, statement.parameters); }
    orlan::data::Recordset* operator->() const { return recordset_.get(); }
    orlan::data::Recordset& operator*() const { return *recordset_; }
    // Whether the first row is there.
    bool HasRow() const { return recordset_ && !recordset_->IsEOF(); }

private:
    orlan::data::RecordsetPtr recordset_;
};

}  // namespace modDataAccessHandler

}  // namespace PrintLayouts
