#include "LinePages.h"

#include <algorithm>

#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

void LinePages::Open(OrlanShared::Component& component, const std::string& table, const std::string& numberColumn,
                     const orlan::data::Statement& where, const std::vector<orlan::data::SqlSortKey>& keys,
                     bool forChange, orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    component_ = &component;
    forChange_ = forChange;
    table_ = table;
    numberColumn_ = table + "." + numberColumn;
    keys_ = keys;
    numbers_.clear();
    nextPage_ = 0;
    shown = {orlan::data::SqlSortedSelect(component.connection->Dialect(), {numberColumn_},
                                          " FROM " + table + " WHERE " + where.sql, keys),
             where.parameters};
    for (const orlan::data::QueryResult& numbers : component.connection->QueryEach({shown}))
        for (const std::vector<orlan::Variant>& row : numbers.rows) numbers_.push_back(orlan::CLng(row.front()));
    OpenPage(page, shown);
}

void LinePages::MoveNext(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    page->MoveNext();
    if (!page->IsEOF() || nextPage_ >= numbers_.size()) return;
    OrlanShared::modDataAccessHandler::CloseRecordset(*component_, page);
    OpenPage(page, shown);
}

void LinePages::OpenPage(orlan::data::RecordsetPtr& page, orlan::data::Statement& shown) {
    const std::size_t last = std::min(numbers_.size(), nextPage_ + kLinesAPage);
    // The first page of no line still opens: the walk finds it at its end.
    shown = {std::string(), {}};
    std::string marks;
    for (std::size_t at = nextPage_; at < last; ++at) {
        marks += marks.empty() ? "?" : ", ?";
        shown.parameters.emplace_back(numbers_[at]);
    }
    const std::string picked = marks.empty() ? "1 = 0" : numberColumn_ + " IN (" + marks + ")";
    shown.sql = orlan::data::SqlSortedRows(*component_->connection, table_, picked, keys_);
    nextPage_ = last;
    page = std::make_shared<orlan::data::Recordset>();
    // On the server the page comes from a derived table of the table's name: the changes are the table's.
    page->SetUniqueTable(table_);
    if (forChange_)
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(*component_, shown.sql, shown.parameters, page);
    else
        OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(*component_, shown.sql, shown.parameters, page);
}

}  // namespace BillingEngine::proforma
