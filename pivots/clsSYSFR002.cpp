#include "CrossTabBuilder/BudgetUtilisationPivots.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/modStringHandler.h"

namespace CrossTabBuilder {

clsSYSFR002::clsSYSFR002()
    : BudgetUtilisationPivot(*FindPivot("SYSFR002"), "Employee Profit Centre",
                             messages::kProfitCentreUtilisationText) {}

std::string clsSYSFR002::BuildHolderListSQL() const {
    return "SELECT \"PROFIT CENTRE\".\"Profit Centre\", \"PROFIT CENTRE\".\"Profit Centre Description\" "
           "FROM \"PROFIT CENTRE\" ORDER BY \"PROFIT CENTRE\".\"Profit Centre\"";
}

std::string clsSYSFR002::HolderKey(orlan::data::Recordset& holder) const {
    return OrlanShared::modStringHandler::NzString(holder["Profit Centre"].Value());
}

std::vector<std::string> clsSYSFR002::HolderTexts(orlan::data::Recordset& holder) const {
    return {OrlanShared::modStringHandler::NzString(holder["Profit Centre Description"].Value())};
}

}  // namespace CrossTabBuilder
