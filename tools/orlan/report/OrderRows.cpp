#include "OrderRows.h"

#include "OrderKeys.h"

namespace orlan::host {

data::Statement OrderRowsStatement(const ReportLogon& logon) {
    return data::Statement{"SELECT * FROM wkForecastBillings WHERE " +
                               logon.RowsCondition("wkfbSystemUserID", "wkfbSystemPID") + " ORDER BY ",
                           logon.OwnRows()} +
           MarkerLastOrder("wkfbQuoteNumber") + ", wkfbID";
}

data::Statement ProjectRowsStatement(const ReportLogon& logon) {
    return data::Statement{"SELECT * FROM wkGenericReportMapping WHERE " +
                               logon.RowsCondition("wkgrSystemUserID", "wkgrSystemPID") + " ORDER BY ",
                           logon.OwnRows()} +
           MarkerLastOrder("wkgrKeyField1") + ", " + MarkerLastOrder("wkgrKeyField2") + ", wkgrID";
}

}  // namespace orlan::host
