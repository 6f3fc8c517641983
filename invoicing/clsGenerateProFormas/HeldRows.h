#pragma once

// The rows of a work table that a pass finds again and again by their key:
// each row is read from the database once and then kept, with the changes
// the pass makes to it, so that a later find costs no statement; changes
// left pending are written by Flush. A statement that finds no row yet is
// asked of the database every time.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace BillingEngine::proforma {

class HeldRows {
public:
    // idColumn tells rows apart: statements spelt differently may find one row,
    // and only one recordset may hold it, or its next write would find it changed.
    explicit HeldRows(std::string idColumn) : idColumn_(std::move(idColumn)) {}

    // The rows of the statement a key of the caller's names, opened for
    // change and standing on the first; when it finds none, an empty
    // recordset to add the row to, then Hold it. The key is cheaper to make
    // than the statement, which `statementOf` makes only for a key not held:
    // a pass that finds the same row for line after line then builds no
    // statement. Two statements that may differ must have different keys.
    // `shown` is given the statement, for a failure to name.
    orlan::data::RecordsetPtr Find(const std::string& key,
                                   const std::function<orlan::data::Statement()>& statementOf,
                                   orlan::data::Statement& shown);
    // Keeps the row just added to the recordset that Find gave for the key.
    void Hold(const std::string& key, const orlan::data::Statement& statement, const orlan::data::RecordsetPtr& rows);
    // Writes every held row's pending changes; a row that cannot be written
    // is reported through the handler (the error in flight) and its changes
    // given up. False when one could not be.
    bool Flush(const std::function<void()>& reportFailure);
    // A write changed the row's key columns: the keys that found it may not any more, and are asked again.
    void Forget(const orlan::data::RecordsetPtr& rows);
    void Clear();

    // A caller's key is made part by part, each part's length ahead of it, so
    // that no text runs into the next part; a Null part is told from any text.
    static void AddKeyPart(std::string& key, std::string_view part) {
        key.append(std::to_string(part.size())).append(1, ':').append(part);
    }
    static void AddNullKeyPart(std::string& key) { key.append(1, 'N'); }

private:
    struct Found {
        orlan::data::RecordsetPtr rows;
        orlan::data::Statement statement;
    };
    std::string idColumn_;
    // By the caller's key.
    std::unordered_map<std::string, Found> byKey_;
    std::unordered_map<std::string, orlan::data::RecordsetPtr> byId_;
};

}  // namespace BillingEngine::proforma
