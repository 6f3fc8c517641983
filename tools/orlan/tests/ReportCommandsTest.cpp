// The frame every `orlan report` shares: the logon's criteria row and the
// removal of its rows, and the text table the results are printed as.
#include <gtest/gtest.h>

#include <sstream>

#include "../report/ReportCommands.h"
#include "orlan/data/Recordset.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Conversions.h"

namespace orlan::host {
namespace {

class ReportLogonTest : public testkit::DatabaseTest {
protected:
    long CountRows(const std::string& sql) const {
        data::Recordset rows;
        rows.Open(sql, db.Connection());
        return CLng(rows.Fields(0).Value());
    }
};

TEST_F(ReportLogonTest, ReplacesItsCriteriaAndRemovesItsRowsWhenItEnds) {
    ReportOptions options;
    options.database = db.ConnectionString();
    options.user = "O'Neil";
    // Another logon's criteria of the same object stay.
    db.Connection()->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID) "
                             "VALUES (1, 'other', 1, 'HRMFC030')");
    {
        ReportLogon logon(options);
        logon.WriteCriteria("HRMFC030", {{"FromEmployeeCode", Variant("E1")}});
        logon.WriteCriteria("HRMFC030", {{"FromEmployeeCode", Variant("E2")}, {"From Customer Code", Variant("C1")}});
        EXPECT_EQ(CountRows("SELECT COUNT(*) FROM \"Main Menu\" WHERE symmSystemUserID = 'O''Neil' "
                            "AND FromEmployeeCode = 'E2' AND \"From Customer Code\" = 'C1'"),
                  1);
        EXPECT_EQ(logon.Context("HRMFC030").vlngPID, logon.PID());
        EXPECT_EQ(logon.Context("HRMFC030").vadoDBConnection, logon.Connection());
    }
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM \"Main Menu\" WHERE symmSystemUserID = 'O''Neil'"), 0);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM \"Main Menu\""), 1);
}

TEST(ReportTableTest, PrintsCaptionsAndRightAlignedAmountsWithTwoDecimals) {
    ReportTable table;
    table.AddColumn("Employee");
    table.AddColumn("Hours", ReportTable::Kind::Amount);
    table.AddRow({Variant("E1"), Variant(7.5)});
    table.AddRow({Variant("Long name"), Variant::Null()});
    table.AddRow({Variant("E3"), Variant(-1234.5)});
    std::ostringstream out;
    table.Print(out);
    EXPECT_EQ(out.str(),
              "Employee      Hours\n"
              "E1             7.50\n"
              "Long name\n"
              "E3         -1234.50\n");
    EXPECT_THROW(table.AddRow({Variant("short")}), std::invalid_argument);
}

// A column without a caption stands for nothing: neither form prints it or its cells.
TEST(ReportTableTest, LeavesOutAColumnWithoutACaptionWithItsCells) {
    ReportTable table;
    table.SetTitle("Title");
    table.AddColumn("Order");
    table.AddColumn("", ReportTable::Kind::Amount);
    table.AddColumn("2024/01", ReportTable::Kind::Amount);
    table.AddColumn(" ");
    table.AddRow({Variant("O1"), Variant(1.0), Variant(2.0), Variant("F")});
    std::ostringstream text, csv;
    table.Print(text);
    table.Print(csv, TableFormat::Csv);
    EXPECT_EQ(text.str(),
              "Title\n"
              "Order  2024/01\n"
              "O1        2.00\n");
    EXPECT_EQ(csv.str(), "Order,2024/01\nO1,2.00\n");
}

}  // namespace
}  // namespace orlan::host
