#pragma once

#include <string>

// The sample firm's registered forms and the one user's saved settings of
// the quote search form's grid.
namespace orlan::sample {

inline constexpr const char* kQuoteSearchForm = "frmQuoteSearch";
inline constexpr const char* kQuoteSearchGrid = "grdQuotes";
// Registered as single-company: its settings are filed under company 0.
inline constexpr const char* kSingleCompanyForm = "frmSystemOptions";
// The user whose quote search settings are saved.
inline constexpr const char* kQuoteSearchUser = "admin";

// The quote search grid's columns, as the form lays them out, and the rows it shows.
inline constexpr const char* kQuoteSearchColumns[] = {"QuoteNumber", "CustomerCode", "QuoteDescription", "QuoteDate"};
inline constexpr const char* kQuoteSearchStatement =
    "SELECT QuoteNumber, CustomerCode, QuoteDescription, QuoteDate FROM QuoteHeader ORDER BY QuoteNumber";

// The customer whose group of quotes the saved settings leave open.
std::string SavedOpenQuoteCustomer();

}  // namespace orlan::sample
