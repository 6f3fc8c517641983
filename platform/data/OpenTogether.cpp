#include "orlan/data/OpenTogether.h"

namespace orlan::data {

std::vector<QueryResult> QueryAndOpen(const ConnectionPtr& connection, std::vector<Statement> reads,
                                      const std::vector<RecordsetOpening>& openings) {
    const std::size_t readCount = reads.size();
    for (const RecordsetOpening& opening : openings)
        reads.push_back(opening.recordset.OpeningStatement(opening.statement.sql, opening.statement.parameters,
                                                           connection, opening.cursorType, opening.lockType));
    std::vector<QueryResult> results = connection->QueryEach(reads);
    for (std::size_t i = 0; i < openings.size(); ++i) openings[i].recordset.OpenWith(std::move(results[readCount + i]));
    results.resize(readCount);
    return results;
}

}  // namespace orlan::data
