// The sample firm's registered forms, one of them single-company, and the
// settings its administrator left the quote search grid with.
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleGridPreferences.h"

#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleRows.h"

namespace orlan::sample {
namespace {

struct RegisteredForm {
    const char* objectID;
    const char* formName;
    bool multiCompany;
};

const RegisteredForm kRegisteredForms[] = {
    {"SALFM001", kQuoteSearchForm, true},
    {"TSHFM001", "frmTimesheetEntry", true},
    {"SYSFM001", kSingleCompanyForm, false},
};

// A form's object may already be one of the menus' objects: it is then only marked.
void RegisterForms(data::Connection& connection) {
    for (const RegisteredForm& form : kRegisteredForms) {
        const int multiCompany = form.multiCompany ? 1 : 0;
        if (connection.Execute("UPDATE ObjectControl SET IsObjectMultiCompany = ? WHERE ObjectID = ?",
                               {multiCompany, form.objectID}) == 0)
            InsertRow(connection, "ObjectControl", {"ObjectID", "IsObjectMultiCompany"}, {form.objectID, multiCompany});
        if (connection.Execute("UPDATE ObjectMasterList SET ObjectName = ? WHERE ObjectID = ?",
                               {form.formName, form.objectID}) == 0)
            InsertRow(connection, "ObjectMasterList", {"ObjectID", "ObjectName"}, {form.objectID, form.formName});
    }
}

// Grouped by customer with one customer's quotes open, sorted by quote
// number, the description widened; alternate rows shaded.
void SaveQuoteSearchSettings(data::Connection& connection) {
    const Fields key = {{"CompanyID", static_cast<std::int32_t>(kSampleCompanyID)},
                        {"SystemUserID", kQuoteSearchUser},
                        {"ObjectName", kQuoteSearchForm},
                        {"ObjectControlNameSubKey", "None"}};
    Fields grid = key;
    grid.insert(grid.end(), {{"ObjectControlName", kQuoteSearchGrid},
                             {"GridSortKeysCount", 1},
                             {"GridSortKeysItems", "QuoteNumber|1|"},
                             {"GridGroupKeysCount", 1},
                             {"GridGroupKeysItems", "CustomerCode|1|"},
                             {"GridColumnKeysCount", std::int16_t{4}},
                             {"GridColumnKeysItems",
                              "|QuoteNumber|1|1200|CustomerCode|2|1200|QuoteDescription|3|3000|QuoteDate|4|1200"},
                             {"GridRowHeight", 300},
                             {"GridRowsExpanded", "||" + SavedOpenQuoteCustomer()}});
    InsertRow(connection, "SystemUserObjectPreferences", grid);
    Fields form = key;
    form.insert(form.end(), {{"ObjectControlName", "MAIN FORM"},
                             {"IsSearchFormShadeAlternateRows", true},
                             {"IsSearchFormResultsGridWordWrapped", false}});
    InsertRow(connection, "SystemUserObjectPreferences", form);
}

}  // namespace

std::string SavedOpenQuoteCustomer() { return SampleCustomerCode(0); }

void AddGridPreferences(const SampleBuilder& builder) {
    RegisterForms(builder.connection);
    SaveQuoteSearchSettings(builder.connection);
}

}  // namespace orlan::sample
