#include <functional>
#include <thread>

#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/RequiredSetting.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/data/Errors.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/testkit/HostilePasswords.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/value/Value.h"

namespace OrlanShared {
namespace {

using orlan::testkit::ComponentTest;

class ErrorHandlerTest : public ComponentTest {
protected:
    void SetUp() override {
        orlan::data::ApplyDdl(*db.Connection(), "CREATE TABLE HandlerProbe (ProbeID INTEGER NOT NULL PRIMARY KEY);");
        db.Connection()->Execute("INSERT INTO HandlerProbe (ProbeID) VALUES (1)");
        component.Initialize(context);
    }

    // Inserts a duplicate key and reports the failure as a procedure would.
    int ReportDuplicate(bool logDuplicates) {
        try {
            component.connection->Execute("INSERT INTO HandlerProbe (ProbeID) VALUES (1)");
        } catch (...) {
            return modErrorHandler::ReportCurrentError(component, "TSTCL001-001", ":- Error adding probe",
                                                       std::string("INSERT ..."), {std::nullopt, logDuplicates});
        }
        return -1;
    }

    int ReportDivisionByZero(const std::string& text = ":- Error dividing") {
        try {
            orlan::Raise(orlan::err::DivisionByZero);
        } catch (...) {
            return modErrorHandler::ReportCurrentError(component, "TSTCL001-002", text);
        }
        return -1;
    }

    // Opens the component's own connection, adds a probe row in a
    // transaction on it and reports an error inside that transaction.
    void ReportInsideItsOwnTransaction(Component& own, long probeId, const char* errorPoint) {
        own.Initialize(context);
        own.connection->BeginTrans();
        own.connection->Execute("INSERT INTO HandlerProbe (ProbeID) VALUES (?)", {orlan::Variant(probeId)});
        try {
            orlan::Raise(orlan::err::DivisionByZero);
        } catch (...) {
            modErrorHandler::ReportCurrentError(own, errorPoint, ":- Error inside its own transaction");
        }
    }

    Component component{"test"};
};

TEST_F(ErrorHandlerTest, ADuplicateKeyIsNeitherLoggedNorShownUnlessAskedFor) {
    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    EXPECT_EQ(ReportDuplicate(false), 2);
    EXPECT_EQ(component.lastErrorResult, 2);
    EXPECT_TRUE(ErrorLog().empty());
    EXPECT_TRUE(host.Events().Entries().empty());
    EXPECT_TRUE(host.Messages().empty());

    EXPECT_EQ(ReportDuplicate(true), 2);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "TSTCL001-001");
    EXPECT_EQ(ErrorLog()[0].number, orlan::data::dberr::IntegrityViolation);
    EXPECT_EQ(host.Events().Entries().size(), 1u);
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(ErrorHandlerTest, TheTwoNamedCallingObjectsTreatADuplicateLikeAnyError) {
    for (const char* object : {"SYSFM017", "HRMFM010"}) {
        context.vstrCallingObjectID = object;
        component.Initialize(context);
        EXPECT_EQ(ReportDuplicate(false), 0) << object;
    }
    EXPECT_EQ(ErrorLog().size(), 2u);
    context.vstrCallingObjectID = "sysfm017";  // compared exactly
    component.Initialize(context);
    EXPECT_EQ(ReportDuplicate(false), 2);
    EXPECT_EQ(ErrorLog().size(), 2u);
}

TEST_F(ErrorHandlerTest, AGeneralErrorIsAlwaysRecordedAndShownWhenAskedFor) {
    EXPECT_EQ(ReportDivisionByZero(), 0);
    ASSERT_EQ(ErrorLog().size(), 1u);
    const auto row = ErrorLog()[0];
    EXPECT_EQ(row.point, "TSTCL001-002");
    EXPECT_EQ(row.number, 11);
    EXPECT_EQ(row.description, "TSTCL001-002:- Error dividing\r\nDivision by zero");
    EXPECT_EQ(row.objectId, "TSTFM001");
    EXPECT_EQ(row.userId, "tester");
    EXPECT_EQ(row.buildNumber, "7.1.0");
    EXPECT_EQ(orlan::CDate(row.buildDate), orlan::DateSerial(2019, 7, 1));
    ASSERT_EQ(host.Events().Entries().size(), 1u);
    EXPECT_EQ(host.Events().Entries()[0].type, orlan::ui::EventType::Error);
    EXPECT_EQ(host.Events().Entries()[0].text, "tester, TSTCL001-002, 11, TSTCL001-002:- Error dividing\r\nDivision by zero");
    EXPECT_TRUE(host.Messages().empty());  // display flag off

    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    ReportDivisionByZero();
    ASSERT_EQ(host.Messages().size(), 1u);
    const auto box = host.Messages()[0];
    EXPECT_EQ(box.title, "Orlan");
    EXPECT_EQ(box.style, orlan::ui::vbCritical | orlan::ui::vbOKOnly);
    EXPECT_EQ(box.text, "Error # 11\r\nTSTCL001-002:- Error dividing\r\nDivision by zero\r\n\r\n"
                        "Please record error details and contact Orlan Support.");
}

TEST_F(ErrorHandlerTest, NoPasswordOfAnyFormReachesTheLogTheEventLogOrTheBox) {
    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    const std::vector<std::string>& texts = orlan::testkit::TextsWithHostilePasswords();
    for (const std::string& text : texts) {
        try {
            orlan::Raise(orlan::err::DivisionByZero);
        } catch (...) {
            modErrorHandler::ReportCurrentError(component, "TSTCL001-003", ":- Error opening\r\nConnection string: " + text,
                                                text);
        }
    }
    std::string everything;
    for (const auto& row : ErrorLog()) everything += row.description + row.detail;
    for (const auto& event : host.Events().Entries()) everything += event.text;
    for (const auto& box : host.Messages()) everything += box.text;
    EXPECT_EQ(ErrorLog().size(), texts.size());
    EXPECT_EQ(host.Messages().size(), texts.size());
    EXPECT_FALSE(orlan::testkit::Leaks(everything)) << everything;
}

TEST_F(ErrorHandlerTest, LongTextsAreCutInTheLogOnly) {
    context.vstrCallingObjectID = "TSTFM001LONGER";
    context.vstrOrlanBuildDate = "not a date";
    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    const std::string longText = ":- " + std::string(5000, 'x');
    try {
        orlan::Raise(5);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, "TSTCL001-003", longText, std::string(2000, 'd'));
    }
    ASSERT_EQ(ErrorLog().size(), 1u);
    const auto row = ErrorLog()[0];
    EXPECT_EQ(row.description.size(), 4000u);
    EXPECT_EQ(row.detail.size(), 1500u);
    EXPECT_EQ(row.objectId, "TSTFM001");
    EXPECT_TRUE(row.buildDate.IsNull());
    EXPECT_GT(host.Events().Entries()[0].text.size(), 5000u);
    EXPECT_NE(host.Messages()[0].text.find(std::string(5000, 'x')), std::string::npos);
}

TEST_F(ErrorHandlerTest, AMessageQuotingATextWithANulCharacterIsLoggedWithItShown) {
    try {
        orlan::Raise(5, std::string("The deleted line \"a\0b\" is unreadable.", 37));
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, "TSTCL001-004", ":- Error", std::string("d\0", 2));
    }
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].description, "TSTCL001-004:- Error\r\nThe deleted line \"a\\0b\" is unreadable.");
    EXPECT_EQ(ErrorLog()[0].detail, "d\\0");
}

TEST_F(ErrorHandlerTest, WithTheDatabaseGoneTheEventAndTheBoxStillCome) {
    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    component.connection->Close();
    EXPECT_EQ(ReportDivisionByZero(), 0);
    EXPECT_EQ(host.Events().Entries().size(), 1u);
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ErrorHandlerTest, AnErrorLogRowThatCannotBeWrittenIsToldInTheEventLog) {
    struct Case {
        const char* failing;
        bool inTransaction;
    };
    for (const Case& c : {Case{"FROM OrlanErrorLog", false}, Case{"INSERT INTO OrlanErrorLog", false},
                          Case{"INSERT INTO OrlanErrorLog", true}}) {
        SCOPED_TRACE(c.failing);
        host.Events().Clear();
        {
            orlan::testkit::ScopedFailingStatements failing(component.connection, c.failing);
            if (c.inTransaction) component.connection->BeginTrans();
            ReportDivisionByZero();
            if (c.inTransaction) component.connection->CommitTrans();
            EXPECT_GT(failing.Failed(), 0);
        }
        EXPECT_TRUE(ErrorLog().empty());
        // The error's own line, and a warning that its row is missing.
        std::vector<std::string> errors, warnings;
        for (const auto& entry : host.Events().Entries())
            (entry.type == orlan::ui::EventType::Warning ? warnings : errors).push_back(entry.text);
        EXPECT_EQ(errors.size(), 1u);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("TSTCL001-002"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(messages::kErrorLogRowNotWritten), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("Division by zero"), std::string::npos) << warnings[0];
    }
}

// A failure is what the handler records with an error in flight; a
// condition a routine tells, and a duplicate it was asked not to log, are
// none. A watch sees a failure reported through either component it watches.
TEST_F(ErrorHandlerTest, AFailureWatchSeesFailuresReportedButNotConditionsTold) {
    Component other{"other"};
    other.Initialize(context);
    {
        const FailureWatch watch(component, other);
        const ErrObject told{5, "test", "a line left out"};
        modErrorHandler::ReportError(component, "TSTCL001-003", "TSTCL001-003:- told", told);
        ReportDuplicate(false);
        EXPECT_FALSE(watch.Failed());
        EXPECT_TRUE(watch.FailedPoint().empty());
        EXPECT_NO_THROW(watch.RaiseIfFailed());
    }
    const FailureWatch watch(component, other);
    try {
        orlan::Raise(orlan::err::TypeMismatch);
    } catch (...) {
        modErrorHandler::ReportCurrentError(other, "TSTMD002-001", ":- Error reading");
    }
    ASSERT_TRUE(watch.Failed());
    EXPECT_EQ(watch.FailedPoint(), "TSTMD002-001");
    try {
        watch.RaiseIfFailed();
        ADD_FAILURE() << "no stop raised";
    } catch (const orlan::RuntimeError& stop) {
        EXPECT_EQ(stop.Number(), kErrLookUpFailed);
        EXPECT_EQ(stop.Description(),
                  "The look-up reported under TSTMD002-001 failed: nothing is written without its answer.");
    }
}

// A change sent on that the database refused at a later call is told with
// that change, under the step the component names for it; the step that
// read the refusal stands where none is named, and any other failure is
// told as its step gives it.
TEST_F(ErrorHandlerTest, ARefusedChangeSentOnIsToldWithItUnderTheStepThatSentIt) {
    component.sentSteps = {{"INSERT INTO HandlerProbe", "TSTCL001-010", ":- Error adding probes"}};
    const auto report = [&](const std::function<void()>& fail) {
        try {
            fail();
        } catch (...) {
            modErrorHandler::ReportCurrentError(component, "TSTCL001-011", ":- Error reading probes",
                                                std::string("SELECT * FROM HandlerProbe"));
        }
    };
    const orlan::data::Statement refused{"INSERT INTO HandlerProbe (ProbeID) VALUES (?)", {orlan::Variant(1)}};
    const auto refuse = [](orlan::data::Statement change) {
        return [change] {
            throw orlan::data::RefusedChangeError(orlan::data::dberr::ErrorsInCommand, orlan::data::kProviderSource,
                                                  "refused", change);
        };
    };
    report(refuse(refused));
    report(refuse({"DELETE FROM HandlerProbe WHERE ProbeID = ?", {orlan::Variant(2)}}));
    report([] { orlan::Raise(orlan::err::DivisionByZero); });
    component.sentSteps.clear();
    const auto log = ErrorLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].point, "TSTCL001-010");
    EXPECT_EQ(log[0].description.rfind("TSTCL001-010:- Error adding probes", 0), 0u) << log[0].description;
    EXPECT_EQ(log[0].detail, "INSERT INTO HandlerProbe (ProbeID) VALUES (1)");
    EXPECT_EQ(log[1].point, "TSTCL001-011");
    EXPECT_EQ(log[1].detail, "DELETE FROM HandlerProbe WHERE ProbeID = 2");
    EXPECT_EQ(log[2].point, "TSTCL001-011");
    EXPECT_EQ(log[2].detail, "SELECT * FROM HandlerProbe");
}

// A look-up that failed on a setting left unset makes the work it stops say
// where to set it; a failure of another kind after it does not.
TEST_F(ErrorHandlerTest, AStopForASettingNotSetSaysWhereToSetIt) {
    const SettingPlace place{"Company", "WholesaleCompany", "CompanyID 7", kFlagValues};
    const auto reportRead = [&](const orlan::Variant& value) {
        try {
            orlan::CBool(RequiredSetting(value, place));
        } catch (...) {
            modErrorHandler::ReportCurrentError(component, "TSTMD003-001", ":- Error reading the flag.");
        }
    };
    const FailureWatch unset(component);
    reportRead(orlan::Variant(true));
    EXPECT_FALSE(unset.Failed());
    reportRead(orlan::Variant::Null());
    EXPECT_EQ(unset.StopText(),
              "The look-up reported under TSTMD003-001 failed: Company.WholesaleCompany is not set for CompanyID 7: "
              "set it to 0 (False) or 1 (True). Nothing is written without it.");
    EXPECT_EQ(ErrorLog().back().description, "TSTMD003-001:- Error reading the flag.\r\nCompany.WholesaleCompany is "
                                             "not set for CompanyID 7: set it to 0 (False) or 1 (True).");
    reportRead(orlan::Variant("no flag"));
    EXPECT_EQ(unset.StopText(),
              "The look-up reported under TSTMD003-001 failed: nothing is written without its answer.");
}

TEST_F(ErrorHandlerTest, RowsReportedInATransactionAreWrittenWhenItEnds) {
    for (bool commit : {true, false}) {
        component.connection->BeginTrans();
        ReportDivisionByZero(commit ? ":- during a committed transaction" : ":- during a rolled back transaction");
        EXPECT_EQ(host.Events().Entries().size(), commit ? 1u : 2u);  // the event is not held back
        if (commit) component.connection->CommitTrans();
        else component.connection->RollbackTrans();
    }
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].description.find("committed"), std::string::npos);
    EXPECT_NE(rows[1].description.find("rolled back"), std::string::npos);
}

// A component of a step (a procedure's own, on its caller's connection) may
// end before the transaction it told its rows in: the rows still reach the
// log in the context they were told in, however the transaction ends (its
// connection closed, or let go by its last owner, ends it too); when the
// log cannot take them, each is told in the event log instead.
TEST_F(ErrorHandlerTest, RowsToldByAComponentThatEndedInsideATransactionOutliveItsEnd) {
    const struct {
        const char* ending;
        std::function<void(orlan::data::ConnectionPtr&)> end;
        bool logged;
    } endings[] = {
        {"rolled back", [](orlan::data::ConnectionPtr& caller) { caller->RollbackTrans(); }, true},
        {"connection closed", [](orlan::data::ConnectionPtr& caller) { caller->Close(); }, true},
        {"connection let go", [](orlan::data::ConnectionPtr& caller) { caller.reset(); }, true},
        {"connection let go, the log refusing the row",
         [](orlan::data::ConnectionPtr& caller) {
             const orlan::testkit::ScopedFailingStatements failing("INSERT INTO OrlanErrorLog");
             caller.reset();
         },
         false},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.ending);
        host.Events().Clear();
        Execute("DELETE FROM OrlanErrorLog");
        orlan::data::ConnectionPtr caller = db.OpenConnection();
        caller->BeginTrans();
        {
            CallerContext onTheConnection = context;
            onTheConnection.vadoDBConnection = caller;
            onTheConnection.vstrSystemUserID = "stepuser";
            Component step{"step"};
            step.Initialize(onTheConnection);
            try {
                orlan::Raise(orlan::err::DivisionByZero);
            } catch (...) {
                modErrorHandler::ReportCurrentError(step, "TSTMD003-001", ":- Error inside the step");
            }
        }
        e.end(caller);
        std::vector<std::string> warnings;
        for (const auto& entry : host.Events().Entries())
            if (entry.type == orlan::ui::EventType::Warning) warnings.push_back(entry.text);
        const auto rows = ErrorLog();
        if (!e.logged) {
            EXPECT_TRUE(rows.empty());
            EXPECT_EQ(warnings.size(), 1u);
            for (const std::string& warning : warnings)
                EXPECT_NE(warning.find("stepuser, TSTMD003-001, " + std::string(messages::kErrorLogRowNotWritten)),
                          std::string::npos)
                    << warning;
            continue;
        }
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(rows.size(), 1u);
        for (const auto& row : rows) {
            EXPECT_EQ(row.point, "TSTMD003-001");
            EXPECT_EQ(row.userId, "stepuser");
        }
        if (!caller || !caller->IsOpen()) continue;
        // Written once: the transaction's next end finds nothing left to write.
        caller->BeginTrans();
        caller->CommitTrans();
        EXPECT_EQ(ErrorLog().size(), 1u);
    }
}

// A component may move to another connection while a transaction holds its
// rows: they are written on the connection of that transaction when it ends.
TEST_F(ErrorHandlerTest, HeldRowsAreWrittenOnTheirTransactionsConnectionAfterTheComponentMoved) {
    const orlan::data::ConnectionPtr caller = db.OpenConnection();
    caller->BeginTrans();
    CallerContext onTheCaller = context;
    onTheCaller.vadoDBConnection = caller;
    component.Initialize(onTheCaller);
    ReportDivisionByZero();
    CallerContext elsewhere = context;
    elsewhere.vadoDBConnection = orlan::data::Connection::Create();
    elsewhere.vadoDBConnection->Open("sqlite::memory:");  // a database with no error log
    component.Initialize(elsewhere);
    caller->RollbackTrans();
    EXPECT_EQ(ErrorLog().size(), 1u);
    for (const auto& entry : host.Events().Entries())
        EXPECT_NE(entry.type, orlan::ui::EventType::Warning) << entry.text;
}

// A component that ends with its own connection inside its transaction
// (the program ending mid-way) takes the transaction with it, not the rows.
TEST_F(ErrorHandlerTest, RowsToldByAComponentThatEndsInsideItsOwnTransactionAreWritten) {
    {
        Component own{"own"};
        ReportInsideItsOwnTransaction(own, 2, "TSTMD003-002");
    }
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].point, "TSTMD003-002");
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM HandlerProbe")), 1);  // the transaction's own row undone
}

// As a thread ends, what the data layer keeps for it goes before the
// thread's own components: one that ends then inside its own transaction
// (the program ending mid-way) can no longer write the log, and tells its
// rows in the event log instead.
TEST_F(ErrorHandlerTest, RowsHeldAsTheThreadEndsAreToldInTheEventLog) {
    std::thread([this] {
        thread_local Component own{"own"};
        ReportInsideItsOwnTransaction(own, 3, "TSTMD003-003");
    }).join();
    EXPECT_TRUE(ErrorLog().empty());
    std::vector<std::string> warnings;
    for (const auto& entry : host.Events().Entries())
        if (entry.type == orlan::ui::EventType::Warning) warnings.push_back(entry.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("tester, TSTMD003-003, " + std::string(messages::kErrorLogRowNotWritten)),
              std::string::npos)
        << warnings[0];
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM HandlerProbe")), 1);
}

TEST_F(ErrorHandlerTest, TheItemInHandIsNamedInTheLogTheEventAndTheBox) {
    context.vbooDisplayErrorMessage = true;
    component.Initialize(context);
    component.reportSubject = "Quote/Order: Q7";
    ReportDivisionByZero();
    // A message that names the item already is not given it twice.
    ReportDivisionByZero(":- Error dividing for Quote/Order: Q7");
    component.reportSubject.clear();
    ReportDivisionByZero();
    const auto rows = ErrorLog();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].description, "TSTCL001-002:- Error dividing\r\nDivision by zero\r\nQuote/Order: Q7");
    EXPECT_EQ(rows[1].description, "TSTCL001-002:- Error dividing for Quote/Order: Q7\r\nDivision by zero");
    EXPECT_EQ(rows[2].description, "TSTCL001-002:- Error dividing\r\nDivision by zero");
    EXPECT_NE(host.Events().Entries()[0].text.find("Quote/Order: Q7"), std::string::npos);
    EXPECT_NE(host.Messages()[0].text.find("Quote/Order: Q7"), std::string::npos);
}

TEST_F(ErrorHandlerTest, DatabaseErrorsAreCountedAndAFailedDatabaseIsNoted) {
    ReportDivisionByZero();
    ReportDuplicate(true);
    // A statement refused is an error of the database, not a failure of it.
    EXPECT_EQ(component.databaseErrorsReported, 1);
    EXPECT_FALSE(component.databaseFaultReported);
    component.connection->Close();
    ReportDivisionByZero();
    EXPECT_TRUE(component.databaseFaultReported);
}

}  // namespace
}  // namespace OrlanShared
