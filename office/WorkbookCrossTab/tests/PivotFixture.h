#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orlan/excel/Workbook.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace WorkbookCrossTab::testing {

// The logon, company and pivot the tests' settings name.
inline constexpr const char* kPivotUser = "pivotuser";
inline constexpr long kPivotPid = 77;
inline constexpr long kPivotCompany = 1;
inline constexpr const char* kPivotName = "QuoteValues";
// What a workbook's cache holds before the handler touches it.
inline constexpr const char* kWorkbookConnection = "OLEDB;Provider=SQLOLEDB.1;User ID=old;Data Source=old";
inline constexpr const char* kWorkbookCommand = "SELECT 1 AS One";
// Its fields as its author laid them out: quotes down, periods across, their service amounts summed.
inline const std::vector<std::string> kWorkbookFields = {"QuoteNumber", "Period", "ServiceAmount"};
inline const orlan::excel::PivotFieldLayout kWorkbookLayout = {{"QuoteNumber"}, {"Period"}, {"ServiceAmount"}};

// A fresh component (no connection, no caller context), a current logon of
// kPivotUser in company 1, and a workbook of one pivot table.
class PivotTest : public orlan::testkit::ComponentTest {
protected:
    PivotTest();
    ~PivotTest() override;

    // The pivot's settings, one value per key; a key left out is missing.
    void SaveSettings(const std::string& pivot, const std::map<std::string, std::string>& values);
    // Settings of version V05 release 6 naming the test logon and company,
    // on the given connection text (the test database by default).
    std::map<std::string, std::string> LogonSettings(const std::string& connection = {}) const;
    void AddLogon(const std::string& user, long pid);
    void AddStatement(const std::string& tag, const std::string& syntax);

    std::unique_ptr<orlan::excel::Workbook> OpenWorkbook();
    // The texts of the boxes shown so far, from the given one on.
    std::vector<std::string> MessageTexts(std::size_t from = 0) const;

    orlan::testkit::TemporaryFolder folder{"pivot-workbook"};
    std::filesystem::path workbookFile = folder.Path() / "pivot.xlsx";
};

// The component as a fresh load of it: no connection, no caller context.
void UnloadComponent();

// Every part of a saved workbook, uncompressed.
std::map<std::string, std::string> WorkbookParts(const std::filesystem::path& file);

}  // namespace WorkbookCrossTab::testing
