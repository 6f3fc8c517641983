#pragma once

#include <string>

namespace orlan::excel {
class Workbook;
}

namespace WorkbookCrossTab {

// Points a workbook's pivot table at the database and refreshes it with the
// statement kept for the pivot, filled in for the logon that the user's
// settings of the pivot name. Initialise first; the refreshes use what it read.
class clsMSXLSPivot {
public:
    clsMSXLSPivot();
    // The last live handler closes the component connection.
    ~clsMSXLSPivot();
    clsMSXLSPivot(const clsMSXLSPivot&) = delete;
    clsMSXLSPivot& operator=(const clsMSXLSPivot&) = delete;

    // Reads the pivot's settings, checks that they name a current logon (and,
    // where the settings carry one, a company), opens the database and sets
    // the component's caller context. A failure is shown; nothing is set.
    void pInitializeMSExcelPivotHandler(orlan::excel::Workbook& rwbWorkBook, const std::string& vstrPivotTable);
    // Sets the workbook's first pivot cache's connection to the handler's
    // and refreshes the first sheet's first pivot table. False on any failure,
    // shown nowhere, and on a handler whose initialisation failed.
    bool pREFRESH_ConnectionString(orlan::excel::Workbook& rwbWorkBook, const std::string& vstrPivotTable);
    // Sets the pivot's statement as the command text of the first pivot
    // cache and of the first pivot table's cache, then refreshes. With no
    // statement nothing is set; a failure is shown and answers False.
    bool pREFRESH_CommandText(orlan::excel::Workbook& rwbWorkBook, const std::string& vstrPivotTable);

private:
    // The pivot's statement with its placeholders filled, or empty text.
    std::string LoadSQLCommandText_From_OrlanSQLStatements(const std::string& strPivotTable);
    // Whether the settings name a current logon and, when they carry one, a company.
    bool SettingsNameALogon() const;

    std::string mstrConnectionString;
    std::string mstrOrlanVersion;
    std::string mstrOrlanRelease;
    std::string mstrCompanyID;
    std::string mstrSystemUserID;
    std::string mstrSystemPID;
    std::string mstrSQL;
    long mlngCompanyID = 0;
    long mlngSystemPID = 0;
    // Set once an initialisation got through: the refreshes need its values.
    bool mbolInitialized = false;
};

}  // namespace WorkbookCrossTab
