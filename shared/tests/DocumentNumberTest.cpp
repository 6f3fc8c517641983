#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "FinanceTest.h"
#include "OrlanShared/modDocumentNumber.h"

namespace OrlanShared {
namespace {

using namespace modDocumentNumber;
using orlan::Variant;

constexpr const char* kInvoice = "001";

class DocumentNumberTest : public testing::FinanceTest {
protected:
    void AddRange(const char* type, double start, double finish, const Variant& last, long company = 1) {
        Insert("DocumentNumbers", {{"CompanyID", static_cast<std::int32_t>(company)},
                                   {"DocumentType", type},
                                   {"StartDocumentNumber", start},
                                   {"FinishDocumentNumber", finish},
                                   {"LastDocumentNumber", last}});
    }
    void AddInvoice(double number, long company = 1) {
        Insert("InvoiceHeader", {{"CompanyID", static_cast<std::int32_t>(company)},
                                 {"InvoiceNumber", orlan::Format(Variant(number), "00000000")}});
    }
    void AddAllocated(const char* type, double number, bool pooled, long company = 1) {
        Insert("DocumentNumbersAllocated", {{"CompanyID", static_cast<std::int32_t>(company)},
                                            {"dnuaDocumentType", type},
                                            {"dnuaDocumentNumber", number},
                                            {"dnuaBeingAllocatedFlag", !pooled},
                                            {"dnuaUnallocatedFlag", pooled}});
    }
    Variant LastNumber(const char* type = kInvoice) const {
        return Scalar(std::string("SELECT LastDocumentNumber FROM DocumentNumbers WHERE CompanyID = 1 AND DocumentType = '") +
                      type + "'");
    }
    // "number:being/pooled" of every allocation row of company 1 and the type.
    std::vector<std::string> AllocatedRows(const char* type = kInvoice) const {
        orlan::data::Recordset rs;
        rs.Open(std::string("SELECT * FROM DocumentNumbersAllocated WHERE CompanyID = 1 AND dnuaDocumentType = '") +
                    type + "' ORDER BY dnuaDocumentNumber",
                db.Connection());
        std::vector<std::string> rows;
        for (; !rs.IsEOF(); rs.MoveNext())
            rows.push_back(orlan::CStr(rs["dnuaDocumentNumber"].Value()) + ":" +
                           (orlan::CBool(rs["dnuaBeingAllocatedFlag"].Value()) ? "1" : "0") + "/" +
                           (orlan::CBool(rs["dnuaUnallocatedFlag"].Value()) ? "1" : "0"));
        return rows;
    }
};

TEST_F(DocumentNumberTest, ATypeWithoutARangeDrawsNothing) {
    double number = 77;
    EXPECT_FALSE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 77);
    EXPECT_EQ(Count("DocumentNumbersAllocated"), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DocumentNumberTest, AFreshRangeHandsOutTheNumberAfterItsStart) {
    AddRange(kInvoice, 1000, 1999, Variant::Null());
    double number = 0;
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 1001);
    EXPECT_EQ(orlan::CDbl(LastNumber()), 1001);
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{"1001:1/0"});
    EXPECT_EQ(orlan::CStr(Scalar("SELECT dnuaSystemUserID FROM DocumentNumbersAllocated")), "tester");
    EXPECT_EQ(orlan::CLng(Scalar("SELECT dnuaLogonUserPID FROM DocumentNumbersAllocated")), 4242);
    EXPECT_FALSE(Scalar("SELECT dnuaDateAllocated FROM DocumentNumbersAllocated").IsNull());
}

struct RangeCase {
    const char* name;
    Variant last;
    std::vector<double> usedInvoices;
    std::vector<double> heldNumbers;  // allocation rows being drawn
    double expected;                  // 0: none drawn
    double expectedLast;
};

TEST_F(DocumentNumberTest, TheRangeSkipsNumbersInUseAndEndsAtItsFinishNumber) {
    const RangeCase cases[] = {
        {"used numbers are skipped", 1500.0, {1501, 1502}, {}, 1503, 1503},
        {"a number being drawn is skipped", 1500.0, {}, {1501}, 1502, 1502},
        {"the finish number as the first candidate", 1998.0, {}, {}, 1999, 1999},
        {"after the finish number the range starts again", 1999.0, {1001}, {}, 1002, 1002},
        {"reaching the finish number after a skip ends the draw", 1997.0, {1998}, {}, 0, 1997},
        {"a last number below the start", 500.0, {}, {}, 1001, 1001},
        {"a last number beyond the finish", 2500.0, {}, {}, 1001, 1001},
    };
    for (const auto& c : cases) {
        Execute("DELETE FROM DocumentNumbers");
        Execute("DELETE FROM DocumentNumbersAllocated");
        Execute("DELETE FROM InvoiceHeader");
        AddRange(kInvoice, 1000, 1999, c.last);
        for (double used : c.usedInvoices) AddInvoice(used);
        for (double held : c.heldNumbers) AddAllocated(kInvoice, held, false);
        double number = -1;
        EXPECT_EQ(AllocateDocumentNumber(component, number, kInvoice), c.expected > 0) << c.name;
        EXPECT_EQ(number, c.expected) << c.name;
        EXPECT_EQ(orlan::CDbl(LastNumber()), c.expectedLast) << c.name;
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DocumentNumberTest, EachTypeIsCheckedAgainstTheTableThatOwnsIt) {
    Insert("RequestMaster", {{"CompanyID", 1}, {"RequestNumber", "00000001"}});
    Insert("QuoteHeader", {{"CompanyID", 1}, {"QuoteNumber", "00000001"}});
    Insert("PurchaseOrderHeader", {{"CompanyID", 1}, {"PurchaseOrderNumber", "00000001"}});
    Insert("CreditorInvoiceHeader", {{"CompanyID", 1}, {"cinhCreditorInvoiceNumber", "00000001"}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "00000001"}});
    Insert("SCO", {{"CompanyID", 1}, {"SCO Id", 1}});
    AddInvoice(1, 2);  // another company's invoice
    for (const char* type : {"001", "002", "003", "004", "005", "006", "007", "999"}) {
        AddRange(type, 0, 100, Variant::Null());
        double number = 0;
        EXPECT_TRUE(AllocateDocumentNumber(component, number, type)) << type;
        // Invoices are only used by company 2; a type no table owns has nothing in use.
        const bool firstIsFree = std::string(type) == "001" || std::string(type) == "999";
        EXPECT_EQ(number, firstIsFree ? 1 : 2) << type;
    }
}

TEST_F(DocumentNumberTest, ThePoolComesFirstAndDropsNumbersUsedMeanwhile) {
    AddRange(kInvoice, 1000, 1999, 1500.0);
    AddAllocated(kInvoice, 5, true);
    AddAllocated(kInvoice, 9, true);
    AddAllocated(kInvoice, 7, true, 2);  // another company's pool
    AddInvoice(5);
    double number = 0;
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 9);
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{"9:1/0"});
    EXPECT_EQ(orlan::CDbl(LastNumber()), 1500);
    // The pool is empty now: the range goes on.
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 1501);
}

TEST_F(DocumentNumberTest, AnUncommittedNumberIsDrawnAgainUnlessItIsInUse) {
    AddRange(kInvoice, 1000, 1999, 1500.0);
    ASSERT_TRUE(UncommitDocumentNumber(component, 1234, kInvoice));
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{"1234:0/1"});
    double number = 0;
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 1234);

    // Given back, but an invoice took it meanwhile: dropped from the pool.
    ASSERT_TRUE(CommitDocumentNumber(component, 1234, kInvoice));
    ASSERT_TRUE(UncommitDocumentNumber(component, 1234, kInvoice));
    AddInvoice(1234);
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(number, 1501);
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{"1501:1/0"});

    // A number already held cannot be given back a second time.
    EXPECT_FALSE(UncommitDocumentNumber(component, 1501, kInvoice));
    EXPECT_TRUE(ErrorLog().empty());  // a duplicate is neither logged nor shown
}

TEST_F(DocumentNumberTest, CommitDeletesOnlyTheRowOfItsCompanyTypeAndNumber) {
    AddAllocated(kInvoice, 1001, false);
    AddAllocated(kInvoice, 1002, false);
    AddAllocated("003", 1001, false);
    AddAllocated(kInvoice, 1001, false, 2);
    ASSERT_TRUE(CommitDocumentNumber(component, 1001, kInvoice));
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{"1002:1/0"});
    EXPECT_EQ(AllocatedRows("003"), std::vector<std::string>{"1001:1/0"});
    EXPECT_EQ(Count("DocumentNumbersAllocated", "CompanyID = 2"), 1);
}

TEST_F(DocumentNumberTest, CommitJoinsTheCallersTransaction) {
    AddRange(kInvoice, 1000, 1999, Variant::Null());
    double number = 0;
    component.connection->BeginTrans();
    ASSERT_TRUE(AllocateDocumentNumber(component, number, kInvoice));
    ASSERT_TRUE(CommitDocumentNumber(component, number, kInvoice));
    EXPECT_EQ(AllocatedRows(), std::vector<std::string>{});
    component.connection->RollbackTrans();
    // Rolled back with the caller: the draw did not happen.
    EXPECT_TRUE(LastNumber().IsNull());
    EXPECT_EQ(Count("DocumentNumbersAllocated"), 0);
}

TEST_F(DocumentNumberTest, FailuresAreReportedUnderEachRoutinesStep) {
    testing::EmptyDatabaseComponent empty(db);
    double number = 5;
    EXPECT_FALSE(AllocateDocumentNumber(empty.component, number, kInvoice));
    EXPECT_EQ(number, 5);
    EXPECT_FALSE(CommitDocumentNumber(empty.component, 5, kInvoice));
    EXPECT_FALSE(UncommitDocumentNumber(empty.component, 5, kInvoice));
    EXPECT_EQ(GetUnallocatedDocumentNumber(empty.component, kInvoice), 0);
    EXPECT_EQ(GetNewDocumentNumber(empty.component, kInvoice), 0);
    EXPECT_FALSE(UpdateDocumentNumberAllocated(empty.component, 5, kInvoice));
    std::vector<std::string> points;
    for (const auto& row : empty.ErrorLog()) points.push_back(row.point);
    EXPECT_EQ(points, (std::vector<std::string>{"COMMD011-003", "COMMD011-008", "COMMD011-001", "COMMD011-004",
                                                "COMMD011-005", "COMMD011-007"}));
    EXPECT_EQ(empty.ErrorLog()[1].description.rfind("COMMD011-008:- Error committing Document number.\r\n", 0), 0u);
    EXPECT_EQ(empty.ErrorLog()[1].detail,
              "DELETE FROM DocumentNumbersAllocated WHERE CompanyID = 1 AND dnuaDocumentType = '001' AND "
              "dnuaDocumentNumber = 5");
}

// Two logons of the same company draw invoice numbers at the same time, each
// in its own transaction with its invoice; some give their number back.
TEST_F(DocumentNumberTest, TwoLogonsDrawingAtOnceNeverReceiveTheSameNumber) {
    AddRange(kInvoice, 0, 100000, Variant::Null());
    constexpr int kDraws = 40;
    std::vector<double> used[2];
    std::vector<std::string> failures[2];
    auto logon = [&](int which) {
        Component own("logon");
        CallerContext ownContext = context;
        ownContext.vlngPID = 5000 + which;
        own.Initialize(ownContext);
        for (int i = 0; i < kDraws; ++i) {
            try {
                own.connection->BeginTrans();
                double number = 0;
                if (!AllocateDocumentNumber(own, number, kInvoice)) throw std::runtime_error("no number drawn");
                if (!CommitDocumentNumber(own, number, kInvoice)) throw std::runtime_error("not committed");
                if (i % 4 == 3) {
                    if (!UncommitDocumentNumber(own, number, kInvoice)) throw std::runtime_error("not given back");
                } else {
                    own.connection->Execute("INSERT INTO InvoiceHeader (CompanyID, InvoiceNumber) VALUES (1, '" +
                                            orlan::Format(Variant(number), "00000000") + "')");
                    used[which].push_back(number);
                }
                own.connection->CommitTrans();
            } catch (const std::exception& e) {
                failures[which].push_back(e.what());
                if (own.connection->TransactionLevel() > 0) own.connection->RollbackTrans();
            }
        }
    };
    std::thread first(logon, 0), second(logon, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], std::vector<std::string>{});
    EXPECT_EQ(failures[1], std::vector<std::string>{});
    std::set<double> all(used[0].begin(), used[0].end());
    all.insert(used[1].begin(), used[1].end());
    EXPECT_EQ(all.size(), used[0].size() + used[1].size());
    EXPECT_EQ(Count("InvoiceHeader"), static_cast<long>(all.size()));
}

}  // namespace
}  // namespace OrlanShared
