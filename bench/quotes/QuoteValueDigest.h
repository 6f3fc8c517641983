#pragma once

#include <string>

#include "orlan/data/Connection.h"

namespace orlan::bench {

// What a reconciliation leaves behind, in a few characters: the rows of the
// ten value tables and the totals of the quote and version headers, each
// table's rows as sorted lines of their columns (amounts to four places), hashed.
struct QuoteValueDigest {
    std::string hash;  // 16 hexadecimal digits
    long valueRows = 0;
    long headers = 0;
};

QuoteValueDigest DigestQuoteValues(const data::ConnectionPtr& connection);

}  // namespace orlan::bench
