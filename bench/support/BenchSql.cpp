/*
 * Builds literals, reads single values and writes rows in batches for benchmark data. RowBatch
 * gathers value lists as text and sends them as one INSERT when full, on Flush or on destruction,
 * so rows still held are not yet in the database for Scalar or Count to see.
 */
#include "BenchSql.h"

#include <cstdio>

#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::bench {

// The time of day is dropped: the literal is midnight of the date.
std::string DateText(Date date) { return "'" + FormatDate(date, "yyyy-mm-dd") + " 00:00:00'"; }

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // O'Brien becomes 'O''Brien'.
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

double Scalar(const data::ConnectionPtr& connection, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, connection);
    // The end is tested first, so no field is read when there is no row.
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? 0 : CDbl(rs.Fields(0L).Value());
}

long Count(const data::ConnectionPtr& connection, const std::string& sql) {
    // The cast drops any fraction.
    return static_cast<long>(Scalar(connection, sql));
}

Date FirstMonday(const data::ConnectionPtr& connection) {
    data::Recordset rs;
    rs.Open("SELECT MIN(Days) FROM WEEKENDDAYS", connection);
    // Weekday 2 is Monday, counting from Sunday as 1. A calendar starting on Thursday 6 July 2023
    // gives 10 July.
    Date day = CDate(rs.Fields(0L).Value());
    while (Weekday(day) != 2) day = DateAdd("d", 1, day);
    return day;
}

void RowBatch::Add(const std::string& values) {
    text_ += (text_.empty() ? "" : ", ") + ("(" + values + ")");
    // With 1200 rows, two statements of 500 go out from here and the last 200 wait for Flush.
    if (++count_ == 500) Flush();
}

void RowBatch::Flush() {
    // An empty batch must send nothing, as VALUES without a row is not valid SQL.
    if (count_ == 0) return;
    connection_.Execute(head_ + " VALUES " + text_);
    text_.clear();
    count_ = 0;
}

long PrintLoggedErrors(const std::string& label, const data::ConnectionPtr& connection) {
    data::Recordset errors;
    errors.Open("SELECT ErrorPoint, ErrorDescription FROM OrlanErrorLog ORDER BY ErrorLogID", connection);
    long logged = 0;
    for (; !errors.IsEOF(); errors.MoveNext(), ++logged) {
        std::string description = CStr(errors.Fields(1L).Value());
        // Line breaks become spaces to keep each error on one line.
        for (char& c : description)
            if (c == '\r' || c == '\n') c = ' ';
        std::fprintf(stderr, "%s: logged %s %s\n", label.c_str(), CStr(errors.Fields(0L).Value()).c_str(),
                     description.c_str());
    }
    return logged;
}

}  // namespace orlan::bench
