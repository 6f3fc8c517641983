#pragma once

// Small SQL helpers the benchmarks share to build and check their data.
#include <string>

#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace orlan::bench {

// A day as a date-time literal.
std::string DateText(Date date);
// A text as a quoted literal, quotes doubled.
std::string Quoted(const std::string& text);
// The first column of the first row as a number; 0 for no row or Null.
double Scalar(const data::ConnectionPtr& connection, const std::string& sql);
// The same as a whole number: a count.
long Count(const data::ConnectionPtr& connection, const std::string& sql);
// The first Monday the financial calendar knows.
Date FirstMonday(const data::ConnectionPtr& connection);

// Writes each row of the error log to stderr ("back end: logged point
// description", on one line) and answers how many there were.
long PrintLoggedErrors(const std::string& label, const data::ConnectionPtr& connection);

// Inserts rows, several to a statement; what is left is written on Flush or
// when the batch ends.
class RowBatch {
public:
    RowBatch(data::Connection& connection, std::string head) : connection_(connection), head_(std::move(head)) {}
    ~RowBatch() { Flush(); }
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;
    void Add(const std::string& values);
    void Flush();

private:
    data::Connection& connection_;
    std::string head_, text_;
    int count_ = 0;
};

}  // namespace orlan::bench
