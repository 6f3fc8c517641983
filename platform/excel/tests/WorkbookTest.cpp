#include <zip.h>

#include <fstream>

#include <gtest/gtest.h>

#include "WorkbookReader.h"
#include "orlan/excel/PivotWorkbookWriter.h"
#include "orlan/excel/Workbook.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Date.h"
#include "orlan/value/Value.h"

namespace orlan::excel {
namespace {

using orlan::testkit::TemporaryFolder;

constexpr const char* kSourceQuery =
    "SELECT SystemUserID AS Code, SystemPID AS Amount, LogonDateTime AS Day, WorkstationName AS Station "
    "FROM SystemLogonControl ORDER BY SystemUserID";
constexpr const char* kStoredConnection = "OLEDB;Provider=SQLOLEDB.1;Password=hunter22;User ID=orlan;Data Source=old";

class WorkbookTest : public orlan::testkit::DatabaseTest {
protected:
    WorkbookTest() {
        layout.sheetName = "Quote Values";
        layout.pivotName = "ptQuoteValues";
        layout.connection = kStoredConnection;
        layout.commandText = "SELECT 1 AS One";
        layout.fieldNames = {"One"};
        WritePivotWorkbook(file, layout);
        db.Connection()->Execute("INSERT INTO SystemLogonControl (SystemUserID, SystemPID, LogonDateTime, WorkstationName) "
                                 "VALUES ('A''1', 12, '2026-03-31 00:00:00', 'WS1')");
        db.Connection()->Execute("INSERT INTO SystemLogonControl (SystemUserID, SystemPID) VALUES ('B2', 2)");
    }

    // Adds a part the workbook layer knows nothing of.
    void AddForeignPart(const std::string& name, const std::string& text) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), 0, &error);
        ASSERT_NE(archive, nullptr);
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }

    TemporaryFolder folder{"workbook"};
    std::filesystem::path file = folder.Path() / "pivot.xlsx";
    PivotWorkbookLayout layout;
};

TEST_F(WorkbookTest, AWrittenWorkbookOpensWithItsSheetPivotTableAndCacheWithoutThePassword) {
    const auto book = Workbook::Open(file);
    ASSERT_EQ(book->WorksheetCount(), 1u);
    EXPECT_EQ(book->Worksheets(1).Name(), "Quote Values");
    ASSERT_EQ(book->Worksheets(1).PivotTableCount(), 1u);
    const PivotTable& table = book->Worksheets(1).PivotTables(1);
    EXPECT_EQ(table.Name(), "ptQuoteValues");
    ASSERT_EQ(book->PivotCacheCount(), 1u);
    EXPECT_EQ(&table.Cache(), &book->PivotCaches(1)) << "the table's cache is the workbook's cache";
    EXPECT_EQ(table.Cache().Connection(), "OLEDB;Provider=SQLOLEDB.1;User ID=orlan;Data Source=old");
    EXPECT_EQ(table.Cache().CommandText(), "SELECT 1 AS One");
    EXPECT_EQ(table.Cache().FieldNames(), std::vector<std::string>{"One"});
    EXPECT_EQ(table.Cache().RecordCount(), 0);
    EXPECT_THROW(book->Worksheets(2), orlan::RuntimeError);
    EXPECT_THROW(book->Worksheets(1).PivotTables(0), orlan::RuntimeError);
}

TEST_F(WorkbookTest, ARefreshedCacheIsSavedWithItsRowsAndEveryOtherPartAsItWas) {
    AddForeignPart("customXml/item1.xml", "<keep>me</keep>");
    const auto before = testing::ReadParts(file);
    const std::string connection = "OLEDB;" + db.ConnectionString();
    {
        const auto book = Workbook::Open(file);
        PivotCache& cache = book->PivotCaches(1);
        cache.SetConnection(connection);
        cache.SetCommandText(kSourceQuery);
        cache.Refresh();
        EXPECT_EQ(cache.Connection(), connection);
        EXPECT_EQ(cache.RecordCount(), 2);
        book->Save();
    }
    const auto book = Workbook::Open(file);
    const PivotCache& cache = book->PivotCaches(1);
    EXPECT_EQ(cache.FieldNames(), (std::vector<std::string>{"Code", "Amount", "Day", "Station"}));
    ASSERT_EQ(cache.RecordCount(), 2);
    EXPECT_EQ(CStr(cache.Records()[0][0]), "A'1");
    EXPECT_DOUBLE_EQ(CDbl(cache.Records()[0][1]), 12);
    EXPECT_EQ(CDate(cache.Records()[0][2]), orlan::DateSerial(2026, 3, 31));
    EXPECT_EQ(CStr(cache.Records()[0][3]), "WS1");
    EXPECT_EQ(CStr(cache.Records()[1][0]), "B2");
    EXPECT_TRUE(cache.Records()[1][2].IsNull());
    EXPECT_TRUE(cache.Records()[1][3].IsNull());
    EXPECT_EQ(cache.CommandText(), kSourceQuery);

    const auto after = testing::ReadParts(file);
    for (const auto& [name, text] : before) {
        ASSERT_TRUE(after.contains(name)) << name;
        const bool rewritten = name == "xl/connections.xml" || name.starts_with("xl/pivotCache/pivotCache");
        if (!rewritten) {
            EXPECT_EQ(after.at(name), text) << name;
        }
    }
    for (const auto& [name, text] : after) EXPECT_EQ(text.find("hunter22"), std::string::npos) << name;
}

TEST_F(WorkbookTest, AFailedRefreshKeepsTheRowsAndTheConnectionKeepsNoPasswordInTheFile) {
    const auto book = Workbook::Open(file);
    PivotCache& cache = book->PivotCaches(1);
    cache.SetConnection("OLEDB;" + db.ConnectionString());
    cache.Refresh();
    ASSERT_EQ(cache.RecordCount(), 1);
    cache.SetCommandText("SELECT NoSuchColumn FROM SystemLogonControl");
    EXPECT_THROW(cache.Refresh(), orlan::RuntimeError);
    cache.SetCommandText("  ");
    EXPECT_THROW(cache.Refresh(), orlan::RuntimeError);
    EXPECT_EQ(cache.RecordCount(), 1);
    EXPECT_EQ(cache.FieldNames(), std::vector<std::string>{"One"});

    EXPECT_THROW(cache.SetConnection("Provider=SQLOLEDB.1;Data Source=x"), orlan::RuntimeError);
    cache.SetConnection("ODBC;DSN=Orlan;UID=u;PWD=secret99");
    EXPECT_THROW(cache.Refresh(), orlan::RuntimeError) << "only an OLE DB connection is refreshed";
    book->Save();
    const std::string connections = testing::ReadParts(file).at("xl/connections.xml");
    EXPECT_EQ(connections.find("secret99"), std::string::npos);
    EXPECT_EQ(Workbook::Open(file)->PivotCaches(1).Connection(), "ODBC;DSN=Orlan;UID=u");
}

struct BadFileCase {
    const char* what;
    std::string bytes;
};

TEST_F(WorkbookTest, AFileThatIsNoWorkbookIsRefusedWithItsName) {
    std::ifstream in(file, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const BadFileCase cases[] = {
        {"empty", ""},
        {"no zip", "just some text, not a package"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"cut before its directory", whole.substr(0, whole.size() - 30)},
    };
    for (const auto& c : cases) {
        const std::filesystem::path bad = folder.Path() / "bad.xlsx";
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            Workbook::Open(bad);
            ADD_FAILURE() << c.what << " was opened";
        } catch (const orlan::RuntimeError& error) {
            EXPECT_EQ(error.Number(), kWorkbookError) << c.what;
            EXPECT_NE(error.Description().find(bad.string()), std::string::npos) << c.what << ": " << error.Description();
        }
    }
}

TEST_F(WorkbookTest, APackageWithBrokenOrMissingPartsIsRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"xl/workbook.xml", "<workbook><sheets>"},
        {"xl/pivotCache/pivotCacheRecords1.xml", "<pivotCacheRecords><r><x v=\"7\"/></r></pivotCacheRecords>"},
        {"xl/connections.xml", "<connections/>"},
    };
    for (const auto& [part, text] : cases) {
        WritePivotWorkbook(file, layout);
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), 0, &error);
        ASSERT_NE(archive, nullptr);
        const std::string bytes = text;
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, part, source, ZIP_FL_OVERWRITE), 0);
        ASSERT_EQ(zip_close(archive), 0);
        EXPECT_THROW(Workbook::Open(file), orlan::RuntimeError) << part;
    }
}

}  // namespace
}  // namespace orlan::excel
