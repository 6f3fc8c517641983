#include "OrlanShared/modDocumentNumber.h"

#include <cstdio>
#include <exception>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/data/Errors.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modDocumentNumber {
namespace {

using modDataAccessHandler::Values;
using orlan::data::ShownStatement;
using orlan::data::Statement;
using support::ScopedRecordset;

constexpr int kConstraintViolation = 2;

struct OwningTable {
    const char* type;
    const char* table;
    const char* column;
    bool numberAsText;  // the number stored as eight-digit text
};

constexpr OwningTable kOwningTables[] = {
    {"001", "InvoiceHeader", "InvoiceNumber", true},
    {"002", "RequestMaster", "RequestNumber", true},
    {"003", "QuoteHeader", "QuoteNumber", true},
    {"004", "PurchaseOrderHeader", "PurchaseOrderNumber", true},
    {"005", "CreditorInvoiceHeader", "cinhCreditorInvoiceNumber", true},
    {"006", "PROJECT", "\"Project Code\"", true},
    {"007", "SCO", "\"SCO Id\"", false},
};

std::string Point(const char* step) { return support::Point(messages::kDocumentNumberCode, step); }

// The conditions answer their text and add their values to the statement's.
std::string CompanyAndType(const Component& component, const std::string& type, Values& values) {
    values.insert(values.end(), {component.vlngCompanyID, type});
    return "CompanyID = ? AND dnuaDocumentType = ?";
}

std::string AllocatedRowCondition(const Component& component, const std::string& type, double number, Values& values) {
    const std::string condition = CompanyAndType(component, type, values) + " AND dnuaDocumentNumber = ?";
    values.push_back(number);
    return condition;
}

Statement RangeSql(const Component& component, const std::string& type) {
    return {"SELECT * FROM DocumentNumbers WHERE CompanyID = ? AND DocumentType = ?", {component.vlngCompanyID, type}};
}

// Adds an allocation row: being drawn, or (given back) waiting in the pool.
void AddAllocatedRow(Component& component, const std::string& type, double number, bool pooled, Statement& sql) {
    ScopedRecordset rs(component);
    sql = {"SELECT * FROM DocumentNumbersAllocated WHERE 1 = 0", {}};
    rs.OpenDynamic(sql);
    rs->AddNew();
    (*rs)["CompanyID"] = static_cast<std::int32_t>(component.vlngCompanyID);
    (*rs)["dnuaDocumentType"] = type;
    (*rs)["dnuaDocumentNumber"] = number;
    (*rs)["dnuaSystemUserID"] = component.vstrSystemUserID;
    (*rs)["dnuaLogonUserPID"] = static_cast<std::int32_t>(component.vlngPID);
    (*rs)["dnuaDateAllocated"] = orlan::Now();
    (*rs)["dnuaBeingAllocatedFlag"] = !pooled;
    (*rs)["dnuaUnallocatedFlag"] = pooled;
    rs->Update();
}

// A transaction of its own, or a savepoint inside the caller's.
class DrawTransaction {
public:
    explicit DrawTransaction(const orlan::data::ConnectionPtr& connection) : connection_(connection) {
        if (!connection_) orlan::data::RaiseObjectClosed(orlan::data::kConnectionSource);
        level_ = connection_->BeginTrans();
    }
    ~DrawTransaction() {
        if (!open_) return;
        // The draw's own failure is being reported; a rollback that fails too
        // (a lost connection) must not throw from here, but is told.
        try {
            connection_->RollbackTransFrom(level_);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orlan: a document-number draw could not be rolled back: %s\n", e.what());
        } catch (...) {
            std::fputs("orlan: a document-number draw could not be rolled back\n", stderr);
        }
    }
    void Commit() {
        connection_->CommitTrans();
        open_ = false;
    }

private:
    orlan::data::ConnectionPtr connection_;
    long level_ = 0;
    bool open_ = true;
};

}  // namespace

bool AllocateDocumentNumber(Component& component, double& rdblDocumentNumber, const std::string& vstrDocumentType) {
    Statement sql;
    try {
        if (!CheckDocumentType(component, vstrDocumentType)) return false;
        // Draws of one company and type take turns: the range row stays locked
        // until the draw (or the caller's transaction around it) ends, so a
        // draw always sees the numbers the one before it took.
        DrawTransaction transaction(component.connection);
        sql = {"UPDATE DocumentNumbers SET LastDocumentNumber = LastDocumentNumber WHERE CompanyID = ? AND "
               "DocumentType = ?",
               {component.vlngCompanyID, vstrDocumentType}};
        modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
        const bool drawn = GetDocumentNumber(component, rdblDocumentNumber, vstrDocumentType);
        transaction.Commit();
        return drawn;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-002"), messages::kAllocateDocumentNumberError,
                                            ShownStatement(sql));
        return false;
    }
}

bool CommitDocumentNumber(Component& component, double vdblDocumentNumber, const std::string& vstrDocumentType) {
    Statement sql;
    try {
        sql.sql = "DELETE FROM DocumentNumbersAllocated WHERE " +
                  AllocatedRowCondition(component, vstrDocumentType, vdblDocumentNumber, sql.parameters);
        return modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-008"), messages::kCommitDocumentNumberError,
                                            ShownStatement(sql));
        return false;
    }
}

bool UncommitDocumentNumber(Component& component, double vdblDocumentNumber, const std::string& vstrDocumentType) {
    Statement sql;
    try {
        AddAllocatedRow(component, vstrDocumentType, vdblDocumentNumber, true, sql);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-001"), messages::kUncommitDocumentNumberError,
                                            ShownStatement(sql));
        return false;
    }
}

bool CheckDocumentType(Component& component, const std::string& vstrDocumentType) {
    const Statement sql = RangeSql(component, vstrDocumentType);
    ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        return !rs.Empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-003"), messages::kCheckDocumentTypeError,
                                            ShownStatement(sql));
        return false;
    }
}

bool GetDocumentNumber(Component& component, double& rdblDocumentNumber, const std::string& vstrDocumentType) {
    rdblDocumentNumber = GetUnallocatedDocumentNumber(component, vstrDocumentType);
    if (rdblDocumentNumber > 0) return true;
    rdblDocumentNumber = GetNewDocumentNumber(component, vstrDocumentType);
    return rdblDocumentNumber > 0;
}

double GetUnallocatedDocumentNumber(Component& component, const std::string& vstrDocumentType) {
    Statement sql;
    ScopedRecordset pool(component);
    try {
        sql.sql = "SELECT * FROM DocumentNumbersAllocated WHERE " +
                  CompanyAndType(component, vstrDocumentType, sql.parameters) +
                  " AND dnuaUnallocatedFlag = 1 ORDER BY dnuaDocumentNumber";
        pool.OpenDynamic(sql);
        while (!pool->IsEOF()) {
            const double number = orlan::CDbl((*pool)["dnuaDocumentNumber"].Value());
            if (DocumentNumberExists(component, vstrDocumentType, number)) {
                pool->Delete();
                // With every row deleted the recordset is at its end.
                if (!pool->IsEOF()) pool->MoveNext();
                continue;
            }
            // The claim holds only if the row is still in the pool, so that two
            // logons never both claim it.
            sql = {"UPDATE DocumentNumbersAllocated SET dnuaUnallocatedFlag = 0, dnuaBeingAllocatedFlag = 1, "
                   "dnuaSystemUserID = ?, dnuaLogonUserPID = ? WHERE ",
                   {component.vstrSystemUserID, component.vlngPID}};
            sql.sql += AllocatedRowCondition(component, vstrDocumentType, number, sql.parameters) +
                       " AND dnuaUnallocatedFlag = 1";
            if (component.connection->Execute(sql.sql, sql.parameters) == 1) return number;
            pool->MoveNext();
        }
        return 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-004"), messages::kUnallocatedDocumentNumberError,
                                            ShownStatement(sql));
        return 0;
    }
}

double GetNewDocumentNumber(Component& component, const std::string& vstrDocumentType) {
    Statement sql = RangeSql(component, vstrDocumentType);
    ScopedRecordset range(component);
    try {
        range.OpenDynamic(sql);
        if (range.Empty()) return 0;
        const double start = orlan::CDbl((*range)["StartDocumentNumber"].Value());
        const double finish = orlan::CDbl((*range)["FinishDocumentNumber"].Value());
        const orlan::Variant stored = (*range)["LastDocumentNumber"].Value();
        double last = stored.IsNull() ? start : orlan::CDbl(stored);
        if (last <= start) last = start;
        if (last >= finish) last = start;  // the range starts again from the bottom

        double candidate = last + 1;
        while (true) {
            for (;;) {
                // Both checks run every time.
                const bool used = DocumentNumberExists(component, vstrDocumentType, candidate);
                const bool unheld = UpdateDocumentNumberAllocated(component, candidate, vstrDocumentType);
                if (!used && unheld) break;
                candidate += 1;
                if (candidate >= finish) return 0;
            }
            (*range)["LastDocumentNumber"] = candidate;
            range->Update();
            try {
                AddAllocatedRow(component, vstrDocumentType, candidate, false, sql);
                return candidate;
            } catch (...) {
                // A number is handed out only once its allocation row holds it.
                // When the key refused the row, another logon took the number
                // after the check: try the next one.
                const int result = modErrorHandler::ReportCurrentError(
                    component, Point("-005"), messages::kNewDocumentNumberError, ShownStatement(sql));
                if (result != kConstraintViolation) return 0;
            }
            candidate += 1;
            if (candidate >= finish) return 0;
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-005"), messages::kNewDocumentNumberError,
                                            ShownStatement(sql));
        return 0;
    }
}

bool DocumentNumberExists(Component& component, const std::string& vstrDocumentType, double vdblDocumentNumber) {
    const OwningTable* owner = nullptr;
    for (const OwningTable& table : kOwningTables)
        if (vstrDocumentType == table.type) owner = &table;
    // A type no table owns: no document can hold the number.
    if (owner == nullptr) return false;
    const orlan::Variant number = owner->numberAsText
                                      ? orlan::Variant(orlan::Format(orlan::Variant(vdblDocumentNumber), "00000000"))
                                      : orlan::Variant(vdblDocumentNumber);
    const std::string sql = std::string("SELECT ") + owner->column + " FROM " + owner->table +
                            " WHERE CompanyID = ? AND " + owner->column + " = ?";
    ScopedRecordset rs(component);
    rs.OpenReadOnly(sql, {component.vlngCompanyID, number});
    return !rs.Empty();
}

bool UpdateDocumentNumberAllocated(Component& component, double vdblDocumentNumber,
                                   const std::string& vstrDocumentType) {
    Statement sql;
    ScopedRecordset rs(component);
    try {
        sql.sql = "SELECT * FROM DocumentNumbersAllocated WHERE " +
                  AllocatedRowCondition(component, vstrDocumentType, vdblDocumentNumber, sql.parameters);
        rs.OpenReadOnly(sql);
        return rs.Empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-007"), messages::kDocumentNumberAllocatedError,
                                            ShownStatement(sql));
        return false;
    }
}

}  // namespace OrlanShared::modDocumentNumber
