#include "ConformanceFixture.h"
#include "orlan/data/Procedures.h"

namespace orlan::data {
namespace {

// A procedure with one parameter of every kind; it echoes what it received
// so that the caller can compare the calls.
void RegisterEchoProcedure() {
    RegisterProcedure({"spTest_Echo",
                       {{"@count", adInteger},
                        {"@label", adVarChar, adParamInput, 10},
                        {"@flag", adBoolean},
                        {"@when", adDBTimeStamp},
                        {"@amount", adNumeric},
                        {"@echo", adVarChar, adParamOutput, 200},
                        {"@total", adInteger, adParamInputOutput}},
                       [](ProcedureContext& call) {
                           const Variant& when = call.Argument("@when");
                           call.Argument("@echo") =
                               CStr(call.Argument("count")) + "|" + CStr(call.Argument("@label")) + "|" +
                               CStr(call.Argument("@flag")) + "|" + (when.IsNull() ? "null" : IsoDateTime(CDate(when))) +
                               "|" + CStr(call.Argument("@amount"));
                           call.Argument("@total") = CLng(call.Argument("@total")) + CLng(call.Argument("@count"));
                           call.SetReturnValue(7);
                       }});
}

// A procedure that runs SQL on the caller's connection and hands rows back.
void RegisterRowsProcedure() {
    RegisterProcedure({"spTest_Items",
                       {{"@code", adVarChar, adParamInput, 20}},
                       [](ProcedureContext& call) {
                           call.Database().Execute("INSERT INTO ConformanceItem (ItemCode) VALUES (?)",
                                                   {call.Argument("@code")});
                           Recordset rs;
                           rs.Open("SELECT ItemCode FROM ConformanceItem", call.DatabasePtr());
                           QueryResult rows;
                           rows.returnedRows = true;
                           rows.columns.push_back({"ItemCode", adVarChar});
                           for (; !rs.IsEOF(); rs.MoveNext()) rows.rows.push_back({rs["ItemCode"].Value()});
                           call.SetResult(std::move(rows));
                       }});
}

class ProcedureTest : public ConformanceTest {
protected:
    void SetUp() override {
        ConformanceTest::SetUp();
        RegisterEchoProcedure();
        RegisterRowsProcedure();
    }
};

TEST_F(ProcedureTest, EveryKindOfParameterReachesTheProcedureAndComesBack) {
    Command command;
    command.ActiveConnection = Db();
    command.CommandText = "spTest_Echo";
    command.CommandType = adCmdStoredProc;
    command.Parameters().Append(Command::CreateParameter("@RETURN_VALUE", adInteger, adParamReturnValue));
    command.Parameters().Append(Command::CreateParameter("@count", adInteger, adParamInput, 0, "5"));
    command.Parameters().Append(Command::CreateParameter("@label", adVarChar, adParamInput, 10, "it's"));
    command.Parameters().Append(Command::CreateParameter("@flag", adBoolean, adParamInput, 0, -1));
    command.Parameters().Append(Command::CreateParameter("@when", adDBTimeStamp, adParamInput, 0, "2019-07-01 14:05:09"));
    Parameter amount = Command::CreateParameter("@amount", adNumeric, adParamInput, 0, 12.5);
    amount.Precision = 10;
    amount.NumericScale = 2;
    command.Parameters().Append(amount);
    command.Parameters().Append(Command::CreateParameter("@echo", adVarChar, adParamOutput, 200));
    command.Parameters().Append(Command::CreateParameter("@total", adInteger, adParamInputOutput, 0, 100));
    EXPECT_EQ(command.Execute(), nullptr);

    EXPECT_EQ(CLng(command.Parameters()["@RETURN_VALUE"].Value), 7);
    EXPECT_EQ(CStr(command.Parameters()["@echo"].Value), "5|it's|True|2019-07-01 14:05:09|12.5");
    EXPECT_EQ(CLng(command.Parameters()[7L].Value), 105);
}

TEST_F(ProcedureTest, DecimalParametersKeepTheirPrecisionAndScaleExactly) {
    RegisterProcedure({"spTest_Decimal",
                       {{"@value", adDecimal}, {"@twice", adDecimal, adParamOutput}},
                       [](ProcedureContext& call) {
                           const Variant& value = call.Argument("@value");
                           call.Argument("@twice") = value.Type() == VarType::Currency
                                                         ? Variant(value.AsCurrency() + value.AsCurrency())
                                                         : Variant(CDbl(value) * 2);
                       }});
    struct Case {
        Variant given;
        int precision, scale;
        bool fits;          // false: past the precision once rounded, refused
        const char* twice;  // nullptr: twice the value overflows in the procedure
    };
    const Case cases[] = {
        {Variant("1234.565"), 6, 2, true, "2469.14"},
        {Variant(-0.005), 6, 2, true, "-0.02"},
        {Variant("922337203685477.5807"), 19, 4, true, nullptr},
        {Variant(Currency::FromScaled(12345678901234567LL)), 19, 4, true, "2469135780246.9134"},
        {Variant(99999.995), 7, 2, false, nullptr},
        {Variant("1e3"), 6, 0, true, "2000"},
        {Variant(0.1234567), 10, 6, true, "0.246914"},
    };
    for (const Case& c : cases) {
        Command command;
        command.ActiveConnection = Db();
        command.CommandText = "spTest_Decimal";
        command.CommandType = adCmdStoredProc;
        Parameter value = Command::CreateParameter("@value", adDecimal, adParamInput, 0, c.given);
        value.Precision = static_cast<unsigned char>(c.precision);
        value.NumericScale = static_cast<unsigned char>(c.scale);
        Parameter twice = Command::CreateParameter("@twice", adDecimal, adParamOutput);
        twice.Precision = static_cast<unsigned char>(c.precision);
        twice.NumericScale = static_cast<unsigned char>(c.scale);
        command.Parameters().Append(value);
        command.Parameters().Append(twice);
        SCOPED_TRACE(CStr(c.given));
        if (!c.fits) {
            EXPECT_RAISES(command.Execute(), dberr::ErrorsInCommand);
            continue;
        }
        if (c.twice == nullptr) {
            EXPECT_RAISES(command.Execute(), err::Overflow);
            continue;
        }
        command.Execute();
        EXPECT_EQ(CStr(command.Parameters()["@twice"].Value), c.twice);
    }
}

TEST_F(ProcedureTest, TheExecuteTextGivesTheSameArgumentsAsTheCommandCall) {
    RegisterProcedure({"spTest_Capture",
                       {{"@sql", adVarChar, adParamInput, 8000}, {"@errMsg", adVarChar, adParamInputOutput, 2500}},
                       [](ProcedureContext& call) {
                           call.Database().Execute("INSERT INTO ConformanceItem (ItemCode, Description) VALUES ('CAPTURE', ?)",
                                                   {call.Argument("@sql")});
                       }});
    const std::string statement = "DELETE FROM wkX WHERE Name = 'O''Brien' AND Code LIKE 'A%'";

    Command command;
    command.ActiveConnection = Db();
    command.CommandText = "spTest_Capture";
    command.CommandType = adCmdStoredProc;
    command.Parameters().Append(Command::CreateParameter("@sql", adVarChar, adParamInput, 8000, statement));
    command.Parameters().Append(Command::CreateParameter("@errMsg", adVarChar, adParamInputOutput, 2500, ""));
    command.Execute();
    const Variant viaCommand = Scalar("SELECT Description FROM ConformanceItem");
    Db()->Execute("DELETE FROM ConformanceItem");

    Recordset rs;
    rs.Open("EXECUTE spTest_Capture '" + Replace(statement, "'", "''") + "', ''", Db(), adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.State(), adStateClosed);  // the procedure returns no rows
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem")), CStr(viaCommand));
    EXPECT_EQ(CStr(viaCommand), statement);
}

TEST_F(ProcedureTest, ExecTextsArePartsOfTheLayer) {
    struct Case {
        const char* text;
        std::size_t arguments;
    };
    const Case cases[] = {{"EXEC spTest_Echo 1, 'a', 0, NULL, -2.5", 5},
                          {"exec dbo.spTest_Echo @count = 3, @label = N'x'", 2},
                          {"EXECUTE spTest_Echo", 0}};
    for (const auto& c : cases) {
        const auto exec = ParseExecText(c.text);
        ASSERT_TRUE(exec) << c.text;
        EXPECT_EQ(exec->arguments.size(), c.arguments) << c.text;
    }
    EXPECT_FALSE(ParseExecText("SELECT 1"));
    const auto named = ParseExecText("EXEC spTest_Echo @count = 3, @label = N'x'");
    EXPECT_EQ(named->arguments[1].name, "@label");
    EXPECT_EQ(CStr(named->arguments[1].value), "x");
    EXPECT_DOUBLE_EQ(CDbl(ParseExecText("EXEC p -2.5")->arguments[0].value), -2.5);
    EXPECT_EQ(CStr(ParseExecText("EXEC p ?, ?", {Variant("a"), Variant(2)})->arguments[1].value), "2");

    Db()->Execute("EXEC spTest_Echo @amount = 2, @count = 3, @label = 'a', @flag = 1, @total = 0");  // by name, @when Null
}

TEST_F(ProcedureTest, AProcedureRunsOnTheCallersConnectionAndReturnsRows) {
    Db()->BeginTrans();
    Command command;
    command.ActiveConnection = Db();
    command.CommandText = "EXEC spTest_Items ?";
    command.Parameters().Append(Command::CreateParameter("code", adVarChar, adParamInput, 20, "PROC"));
    RecordsetPtr rows = command.Execute();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(CStr((*rows)["ItemCode"]), "PROC");
    Db()->RollbackTrans();  // the procedure's insert was part of the caller's transaction
    EXPECT_EQ(Count(), 0);
}

TEST_F(ProcedureTest, UnknownProceduresAndOverlongTextsFail) {
    EXPECT_RAISES(Db()->Execute("EXEC spTest_Missing 1"), dberr::ProcedureNotFound);
    EXPECT_EQ(Db()->Errors().Item(0).Source, kProviderSource);
    Command command;
    command.ActiveConnection = Db();
    command.CommandText = "spTest_Echo";
    command.CommandType = adCmdStoredProc;
    command.Parameters().Append(Command::CreateParameter("@count", adInteger, adParamInput, 0, 1));
    command.Parameters().Append(Command::CreateParameter("@label", adVarChar, adParamInput, 10, "eleven chars"));
    EXPECT_RAISES(command.Execute(), dberr::ErrorsInCommand);
    EXPECT_RAISES(Db()->Execute("EXEC spTest_Echo 1, 2, 3, 4, 5, 6, 7, 8"), dberr::ErrorsInCommand);
}

TEST_F(ProcedureTest, ATextCommandBindsItsParametersInOrder) {
    Command command;
    command.ActiveConnection = Db();
    command.CommandText = "INSERT INTO ConformanceItem (ItemCode, Quantity, StartDate, IsActive) VALUES (?, ?, ?, ?)";
    command.Parameters().Append(Command::CreateParameter("", adVarChar, adParamInput, 20, "BOUND"));
    command.Parameters().Append(Command::CreateParameter("", adInteger, adParamInput, 0, 3));
    command.Parameters().Append(Command::CreateParameter("", adDBTimeStamp, adParamInput, 0, DateSerial(2020, 2, 29)));
    command.Parameters().Append(Command::CreateParameter("", adBoolean, adParamInput, 0, true));
    long affected = 0;
    command.Execute(&affected);
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(Count("StartDate = '2020-02-29' AND IsActive <> 0 AND Quantity = 3"), 1);
}

}  // namespace
}  // namespace orlan::data
