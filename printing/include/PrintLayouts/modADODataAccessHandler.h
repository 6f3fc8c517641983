#pragma once

#include <string>

#include "orlan/data/Recordset.h"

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

// Recordsets on the component connection; a failure to open raises.
bool OpenRecordsetKeysetReadOnly(const std::string& sql, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset);
bool OpenRecordsetDynamic(const std::string& sql, orlan::data::RecordsetPtr& recordset);

// Closes an open recordset and releases it; a failure is reported.
void CloseRecordset(orlan::data::RecordsetPtr& recordset);

// A recordset closed through CloseRecordset when its scope ends.
class ScopedRecordset {
public:
    ScopedRecordset() = default;
    ~ScopedRecordset() { CloseRecordset(recordset_); }
    ScopedRecordset(const ScopedRecordset&) = delete;
    ScopedRecordset& operator=(const ScopedRecordset&) = delete;
    void OpenReadOnly(const std::string& sql) { OpenRecordsetKeysetReadOnly(sql, recordset_); }
    orlan::data::Recordset* operator->() const { return recordset_.get(); }
    orlan::data::Recordset& operator*() const { return *recordset_; }
    // Whether the first row is there.
    bool HasRow() const { return recordset_ && !recordset_->IsEOF(); }

private:
    orlan::data::RecordsetPtr recordset_;
};

}  // namespace modDataAccessHandler

}  // namespace PrintLayouts
