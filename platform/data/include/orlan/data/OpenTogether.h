#pragma once

#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"

namespace orlan::data {

// A recordset to open, and how, as Recordset::Open takes it.
struct RecordsetOpening {
    Recordset& recordset;
    Statement statement;
    CursorTypeEnum cursorType = adOpenForwardOnly;
    LockTypeEnum lockType = adLockReadOnly;
};

// Runs the reads, then the queries of the openings, all sent together (one
// round trip on PostgreSQL), and opens each recordset with its query's
// answer; answers the reads' results. Should any statement fail, it raises
// as QueryEach does and no recordset is opened.
std::vector<QueryResult> QueryAndOpen(const ConnectionPtr& connection, std::vector<Statement> reads,
                                      const std::vector<RecordsetOpening>& openings);

}  // namespace orlan::data
