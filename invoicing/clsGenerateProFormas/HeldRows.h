#pragma once

// The rows of a work table that a pass finds again and again by their key:
// each row is read from the database once and then kept, with the changes
// the pass makes to it, so that a later find costs no statement; changes
// left pending are written by Flush. A statement that finds no row yet is
// asked of the database every time.

#include <functional>
#include <string>
#include <unordered_map>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace BillingEngine::proforma {

class HeldRows {
public:
    // idColumn tells rows apart: statements spelt differently may find one row,
    // and only one recordset may hold it, or its next write would find it changed.
    explicit HeldRows(std::string idColumn) : idColumn_(std::move(idColumn)) {}

    // The statement's rows opened for change, standing on the first; when it
    // finds none, an empty recordset to add the row to, then Hold it.
    orlan::data::RecordsetPtr Find(const orlan::data::Statement& statement);
    // Keeps the row just added to the recordset that Find gave for the statement.
    void Hold(const orlan::data::Statement& statement, const orlan::data::RecordsetPtr& rows);
    // Writes every held row's pending changes; a row that cannot be written
    // is reported through the handler (the error in flight) and its changes
    // given up. False when one could not be.
    bool Flush(const std::function<void()>& reportFailure);
    // A write changed the row's key: the statements that found it may not any more, and are asked again.
    void Forget(const orlan::data::RecordsetPtr& rows);
    void Clear();

private:
    std::string idColumn_;
    // By the statement's text and values (Connection::AnswerKey).
    std::unordered_map<std::string, orlan::data::RecordsetPtr> bySql_;
    std::unordered_map<std::string, orlan::data::RecordsetPtr> byId_;
};

}  // namespace BillingEngine::proforma
