#pragma once

#include <map>
#include <string>
#include <tuple>

#include "orlan/data/Connection.h"
#include "orlan/value/Date.h"

namespace orlan::sample {

// Order revenue of the sample firm's past, booked as the period end would
// have posted it: to its quote or order only when that was made by the end
// of the period, otherwise to no order ("~~~~~~~~"), where the revenue of
// several quotes on one project adds up.
class OrderSalesBook {
public:
    explicit OrderSalesBook(data::Connection& connection);

    void Add(const std::string& project, const std::string& quote, const std::string& itemType, const std::string& year,
             const std::string& period, Date periodEnd, double amount);
    // Adds the booked amounts to the rows of their keys, making the rows that are missing.
    void Write() const;

private:
    using Key = std::tuple<std::string, std::string, std::string, std::string, std::string>;  // project, quote, type, year, period
    data::Connection& connection_;
    std::map<std::string, Date> quoteDates_;
    std::map<Key, double> amounts_;
};

}  // namespace orlan::sample
