#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace orlan::host {

// A row of the error log, as the host program tells it.
struct ErrorLogRow {
    long id = 0;
    Variant date;
    std::string user, object, point;
    long number = 0;
    std::string description;
};

// The newest row's id; 0 while the log is empty.
long LastErrorLogRow(const data::ConnectionPtr& connection);
// The rows after the given id, oldest first.
std::vector<ErrorLogRow> ErrorLogRowsAfter(const data::ConnectionPtr& connection, long afterRow);
// The newest rows, at most count of them, oldest first.
std::vector<ErrorLogRow> LatestErrorLogRows(const data::ConnectionPtr& connection, long count);

// A description's lines, trimmed, empty ones left out.
std::vector<std::string> DescriptionLines(const std::string& description);

// Tells each row's description line by line, indented; a row that repeats
// the one before it (same point, number and description) is counted, not
// told again.
void TellErrorLogRows(const std::vector<ErrorLogRow>& rows, std::ostream& out, const std::string& indent);

}  // namespace orlan::host
