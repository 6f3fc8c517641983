#include "OrlanShared/LinePages.h"

#include <algorithm>

#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Connection.h"
#include "orlan/value/Value.h"

namespace OrlanShared::support {

void LinePages::Open(Component& component, Pass pass, orlan::data::RecordsetPtr& page,
                     orlan::data::Statement& shown) {
    component_ = &component;
    pass_ = std::move(pass);
    numbers_.clear();
    nextPage_ = 0;
    shown = {orlan::data::SqlSortedSelect(component.connection->Dialect(), {pass_.table + "." + pass_.numberColumn},
                                          " FROM " + pass_.table + " WHERE " + pass_.where.sql, pass_.keys),
             pass_.where.parameters};
    for (const orlan::data::QueryResult& numbers : component.connection->QueryEach({shown}))
        for (const std::vector<orlan::Variant>& row : numbers.rows) numbers_.push_back(orlan::CLng(row.front()));
    OpenPage(page, shown);
}

void LinePages::NextPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    if (nextPage_ >= numbers_.size()) return;
    modDataAccessHandler::CloseRecordset(*component_, page);
    OpenPage(page, shown);
}

void LinePages::MoveNext(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    page->MoveNext();
    if (page->IsEOF()) NextPage(page, shown);
}

void LinePages::OpenPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    const std::size_t last = std::min(numbers_.size(), nextPage_ + kLinesAPage);
    shown = {std::string(), {}};
    std::string marks;
    for (std::size_t at = nextPage_; at < last; ++at) {
        marks += marks.empty() ? "?" : ", ?";
        shown.parameters.emplace_back(numbers_[at]);
    }
    // The first page of no row still opens: the pass finds it at its end. A
    // number need be unique only among the rows the pass picks (another
    // logon's rows of the same lines have the same numbers).
    const std::string picked =
        marks.empty() ? "1 = 0"
                      : "(" + pass_.where.sql + ") AND " + pass_.table + "." + pass_.numberColumn + " IN (" + marks + ")";
    if (!marks.empty()) shown.parameters.insert(shown.parameters.begin(), pass_.where.parameters.begin(),
                                                pass_.where.parameters.end());
    orlan::data::Connection& connection = *component_->connection;
    shown.sql = pass_.columns.empty()
                    ? orlan::data::SqlSortedRows(connection, pass_.table, picked, pass_.keys)
                    : "SELECT " + pass_.columns + " FROM " + pass_.table + " WHERE " + picked +
                          orlan::data::SqlOrderBy(connection.Dialect(), pass_.keys);
    nextPage_ = last;
    page = std::make_shared<orlan::data::Recordset>();
    // On the server every column comes from a derived table of the table's name: the changes are the table's.
    page->SetUniqueTable(pass_.table);
    switch (pass_.lockType) {
    case orlan::data::adLockReadOnly:
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(*component_, shown.sql, shown.parameters, page);
        break;
    case orlan::data::adLockBatchOptimistic:
        modDataAccessHandler::OpenRecordsetBatchOptimistic(*component_, shown.sql, shown.parameters, page);
        break;
    default: modDataAccessHandler::OpenRecordsetKeysetOptimistic(*component_, shown.sql, shown.parameters, page);
    }
}

}  // namespace OrlanShared::support
