// Many logons at work on the sample firm at once, as a busy week on a server
// runs: sixteen employees enter and submit their week and then approve what
// waits, while two billers fill and generate runs, over and over, and a third
// accepts the pro formas as they come. Whatever the timing, the lines and the
// invoices must agree at the end, no claim is left held, every call that
// answered False was reported, and no deadlock comes out as an error.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BillingEngine/clsGenerateInvoices.h"
#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingFixture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "OrlanShared/DeadlockRetry.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/sample/SampleInvoiceRuns.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/testkit/ChildProcesses.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Clock.h"

namespace BillingEngine::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeLogons = 16;
constexpr int kBillers = 2;
constexpr int kLogons = kTimeLogons + kBillers + 1;  // the last one accepts
constexpr int kFirstEmployee = 2;                    // E0003 on; the first two are the supervisor and a manager
constexpr int kWorkingDays = 5;
constexpr int kEntryRounds = 4;
constexpr int kEntryAttempts = 3;
constexpr long kFirstPID = 8000;
// A logon's outcome when an approval left lines where they were and told of no failure.
constexpr int kSilentApproval = 101;
// The work stops being started after this; each logon then finishes its call.
constexpr auto kLongest = std::chrono::seconds(60);
constexpr const char* kApprovalObjectID = "TIMFM020";
constexpr const char* kRunObjectID = "COMFM008";


std::string EmployeeOf(int logon) {
    char number[16];
    std::snprintf(number, sizeof number, "E%04d", kFirstEmployee + logon + 1);
    return number;
}
std::string UserOf(int logon) {
    if (logon < kTimeLogons) return EmployeeOf(logon);
    if (logon < kTimeLogons + kBillers) return "biller" + std::to_string(logon - kTimeLogons);
    return "acceptor";
}

class LoadTest : public BillingTest {
protected:
    LoadTest() {
        orlan::sample::SampleFirmSize size;
        size.employees = kFirstEmployee + kTimeLogons;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        // This week, open for entry and not yet entered; the sample's history holds the weeks before.
        week = orlan::Date(orlan::Today().Serial() + (8 - orlan::Weekday(orlan::Today())) % 7);
        for (int d = 6; d >= 0; --d) weekDays.push_back(orlan::Date(week.Serial() - d));
        // Each logon reviews and bills through saved filters of its own, copies of the administrator's.
        for (int logon = 0; logon < kLogons; ++logon)
            CopyFilters(logon < kTimeLogons ? orlan::sample::kSampleApproverUserID
                                            : orlan::sample::kSampleInvoicingUserID,
                        UserOf(logon));
        // What the billers set on a run's form before generating, set on every run at once.
        Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceOnNew = 1");
        weekLines = orlan::sample::SampleWeekLines(*db.Connection());
    }

    void CopyFilters(const std::string& from, const std::string& to) const {
        orlan::data::Recordset columns;
        columns.Open("SELECT * FROM TimesheetAppProFilter WHERE 1 = 0", db.Connection());
        std::string names, values;
        for (long i = 0; i < columns.FieldCount(); ++i) {
            const std::string& field = columns.Fields(i).Name();
            const std::string name = field.find(' ') == std::string::npos ? field : "\"" + field + "\"";
            names += (i == 0 ? "" : ", ") + name;
            values += std::string(i == 0 ? "" : ", ") +
                      (columns.Fields(i).Name() == "tacpSystemUserID" ? "'" + to + "'" : name);
        }
        Execute("INSERT INTO TimesheetAppProFilter (" + names + ") SELECT " + values +
                " FROM TimesheetAppProFilter WHERE tacpSystemUserID = '" + from + "'");
    }

    OrlanShared::CallerContext LogonAs(int logon, const char* objectID) const {
        OrlanShared::CallerContext as = context;
        as.vstrSystemUserID = UserOf(logon);
        as.vstrCallingObjectID = objectID;
        as.vlngPID = kFirstPID + logon;
        as.vlngCompanyID = orlan::sample::kSampleCompanyID;
        as.vstrCurrencyCode = orlan::sample::kSampleCurrencyCode;
        as.vadoDBConnection.reset();
        return as;
    }

    // A connection of the logon's own, for what its front-end would write itself.
    orlan::data::ConnectionPtr OwnConnection() const {
        const orlan::data::ConnectionPtr connection = orlan::data::Connection::Create();
        connection->Open(context.vstrDatabaseConnection);
        return connection;
    }

    static orlan::Variant ValueOn(orlan::data::Connection& connection, const std::string& sql,
                                 const std::vector<orlan::Variant>& values) {
        const orlan::data::QueryResult answer = connection.QueryEach({{sql, values}}).front();
        return answer.rows.empty() ? orlan::Variant::Null() : answer.rows.front().front();
    }
    static long ErrorRowsOf(orlan::data::Connection& connection, const std::string& user) {
        return orlan::CLng(ValueOn(connection, "SELECT COUNT(*) FROM OrlanErrorLog WHERE ErrorSystemUserID = ?", {user}));
    }

    // The calls of one logon that answered False.
    struct Failures {
        std::string logon;
        int count = 0;
        long unreported = 0;  // lines an approval that told of no failure left where they were
        void Count(bool answered, const char* call) {
            if (answered) return;
            ++count;
            std::fprintf(stderr, "%s: %s answered False\n", logon.c_str(), call);
        }
    };

    // The round's lines, after the item given, entered on the week and saved and submitted; whether they were.
    bool EnterLines(int logon, const orlan::data::ConnectionPtr& own, long item, Failures& failures) const {
        const std::string employee = EmployeeOf(logon);
        const OrlanShared::CallerContext as = LogonAs(logon, "TIMFM010");
        HoursCapture::clsTimesheetEntry entry;
        entry.pInitializeTimesheetEntry(as);
        HoursCapture::clsTimesheetApproval stages;
        stages.pInitializeTimesheetApproval(as);
        std::vector<orlan::Date> days = weekDays;
        // The first round's week is empty: it builds no grid and answers False, nothing to report.
        entry.pBuildTimesheetEntryWorkfile(employee, week, days, false);
        const orlan::sample::WeekGridLineOf ofWeek{employee, as.vlngPID, week, employee,
                                                   orlan::sample::kSampleCompanyID, 1, kWorkingDays};
        for (const orlan::sample::SampleWeekLine& line : weekLines)
            orlan::sample::EnterGridLine(
                *own, orlan::sample::WeekGridLine(ofWeek, line, ++item,
                                                  stages.pGetFirstTimesheetStage(line.projectCode, "CHG", 1)));
        std::vector<std::string> deleted = {"Empty"};
        const bool saved = entry.pSaveTimesheetEntryWorkfile(employee, week, days, "", deleted);
        failures.Count(saved, "save");
        const bool submitted = saved && entry.pPostTimesheetEntryWorkfile(employee, week, days);
        if (saved) failures.Count(submitted, "submit");
        entry.pClearTimsheetEntryWorkfile();
        return saved;
    }

    // The employee's week entered and submitted a few lines at a time, everything waiting approved after each.
    void EnterAndApprove(int logon, Failures& failures) const {
        const std::string employee = EmployeeOf(logon);
        const orlan::data::ConnectionPtr own = OwnConnection();
        long item = 0;
        for (int round = 0; round < kEntryRounds; ++round) {
            // Refused a save because an approver or a biller changed the week since it was loaded,
            // the employee loads it again and enters the lines again.
            for (int attempt = 0; attempt < kEntryAttempts && !EnterLines(logon, own, item, failures); ++attempt) {
            }
            item += static_cast<long>(weekLines.size());
            HoursCapture::clsTimesheetApproval approval;
            const OrlanShared::CallerContext as = LogonAs(logon, kApprovalObjectID);
            approval.pInitializeTimesheetApproval(as);
            for (int stage = 0; stage < 2; ++stage) {
                std::vector<std::string> selected, rejected;
                failures.Count(approval.pBuildTimesheetApprovalWorkfile(orlan::sample::kSampleApprovalFilterID,
                                                                        selected, rejected),
                               "approval build");
                own->Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 "
                             "WHERE wktdSystemUserID = ? AND wktdSystemPID = ?",
                             {as.vstrSystemUserID, static_cast<std::int32_t>(as.vlngPID)});
                approval.pSetupAcceptRejectFlags();
                const long reported = ErrorRowsOf(*own, as.vstrSystemUserID);
                approval.pAcceptRejectTimesheets();
                // Told nothing, every reviewed line has left the stage it was reviewed at: this review
                // moved it, or another did before (no one here moves a line back).
                if (!approval.pSomeTimesheetsNotAccepted() && ErrorRowsOf(*own, as.vstrSystemUserID) == reported)
                    failures.unreported += orlan::CLng(ValueOn(*own,
                        "SELECT COUNT(*) FROM wkTimesheetApprovalDetail w, DAYSHEETDETAIL d WHERE "
                        "w.wktdSystemUserID = ? AND w.wktdSystemPID = ? AND d.\"Week End Date\" = w.wktdWeekEndDate "
                        "AND d.\"Employee Number\" = w.wktdEmployeeNumber AND d.\"Item Number\" = w.wktdItemNumber "
                        "AND d.\"Todays Date\" = w.wktdTodaysDate AND d.TimeApprovalChargeStageID = w.wktdStageID",
                        {as.vstrSystemUserID, static_cast<std::int32_t>(as.vlngPID)}));
            }
            approval.pClearTimsheetApprovalWorkfile();
        }
    }

    // Runs added, filled from the saved filter, every line chosen, moved past the gate and generated.
    void Bill(int logon, Clock::time_point end, const std::filesystem::path& done, Failures& failures) const {
        const OrlanShared::CallerContext as = LogonAs(logon, kRunObjectID);
        clsInvoiceRunControls runs;
        runs.pInitializeInvoiceRunControls(as);
        clsGenerateInvoices operations;
        operations.pInitializeGenerateInvoices(as);
        // Rounds while time is still being approved, and one after, for what came last.
        for (int round = 0; Clock::now() < end; ++round) {
            const bool lastRound = Done(done, "time", kTimeLogons);
            clsInvoiceRunControl record;
            record.RunTitle = UserOf(logon) + " round " + std::to_string(round);
            const bool added = runs.pAddNew(record, RunType::TMServiceInvoice);
            failures.Count(added, "run added");
            if (!added) continue;
            const std::int32_t run = record.InvoiceRunID;
            {
                clsTimesheetsSelected timesheets;
                timesheets.pInitializeTimesheetsSelectedForInvoicing(as);
                std::vector<std::string> saved{"Empty"};
                failures.Count(timesheets.pBuildTimesheetsSelectedForInvoicingWorkfile(
                    true, run, runs.pTMServiceInvoice(), orlan::sample::kSampleTimesheetRunFilterID, false, saved,
                    "frmInvoiceRunMaintenance"), "fill");
                timesheets.pClearWorkfiles();
            }
            const orlan::data::ConnectionPtr own = OwnConnection();
            // The form's choice of every line, written as the system writes lines: taken in key order first.
            OrlanShared::RetryingDeadlocks(*own, "choosing the run's lines", [&] {
                own->BeginTrans();
                OrlanShared::LockTimesheetLines(*own, "InvoiceRunID = ?", {run});
                own->Execute("UPDATE DAYSHEETDETAIL SET SelectedForInvoiceGeneration = 1 WHERE InvoiceRunID = ?", {run});
                own->CommitTrans();
            });
            own->Execute("UPDATE InvoiceRunControl SET inrcGenerateInvoiceDate = ?, inrcGenerateInvoiceOnNew = 1, "
                               "inrcInvoiceTemplateID = 1 WHERE inrcInvoiceRunID = ?",
                               {week, run});
            // A run the fill found nothing for is refused by the gate.
            if (!operations.pOkToProceedWithInvoiceGeneration(run, runs.pTMServiceInvoice())) {
                if (lastRound) return;
                continue;
            }
            const bool moved = operations.pUpdateTimesheetStatusForInvoiceGeneration(run);
            failures.Count(moved, "stage move");
            if (!moved) continue;
            clsGenerateProFormas generator;
            generator.pInitializeGenerateProFormaInvoices(as);
            std::int32_t level = static_cast<std::int32_t>(ServiceDetailLevel::ByServiceDetailLevelID);
            failures.Count(generator.pGenerateProFormaInvoice(level, run), "generation");
            if (lastRound) return;
        }
    }

    // Every pro forma accepted as it comes, until the billers are done and none is left.
    void Accept(int logon, Clock::time_point end, const std::filesystem::path& done, Failures& failures) const {
        const OrlanShared::CallerContext as = LogonAs(logon, kRunObjectID);
        clsGenerateInvoices operations;
        operations.pInitializeGenerateInvoices(as);
        clsInvoiceRunControls runs;
        runs.pInitializeInvoiceRunControls(as);
        const orlan::data::ConnectionPtr connection = OwnConnection();
        for (;;) {
            const bool billersDone = Done(done, "biller", kBillers);
            std::vector<std::pair<std::int32_t, std::string>> pending;
            orlan::data::Recordset invoices;
            invoices.Open("SELECT InvoiceRunID, InvoiceNumber FROM InvoiceHeader WHERE Status = '15' "
                          "ORDER BY InvoiceNumber", connection);
            for (; !invoices.IsEOF(); invoices.MoveNext())
                pending.emplace_back(orlan::CLng(invoices["InvoiceRunID"]), orlan::CStr(invoices["InvoiceNumber"]));
            invoices.Close();
            for (const auto& [run, invoice] : pending)
                failures.Count(operations.pAcceptInvoiceFromInvoiceRun(run, runs.pTMServiceInvoice(), invoice), "accept");
            if ((billersDone && pending.empty()) || Clock::now() > end) return;
            if (pending.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    // Logons tell the others they are done by a file each in the folder.
    static void TellDone(const std::filesystem::path& done, const std::string& kind, int index) {
        std::ofstream(done / (kind + std::to_string(index))) << "done";
    }
    static bool Done(const std::filesystem::path& done, const std::string& kind, int count) {
        for (int index = 0; index < count; ++index)
            if (!std::filesystem::exists(done / (kind + std::to_string(index)))) return false;
        return true;
    }

    // Each logon's calls that answered False, or 128 + a signal, or 255 when one raised.
    std::vector<int> RunTheLoad() {
        const orlan::testkit::TemporaryFolder done("orlan-load");
        const Clock::time_point end = Clock::now() + kLongest;
        return orlan::testkit::RunInChildProcesses(kLogons, [&](int logon) {
            int outcome = 255;
            // A logon's components keep their connections on the thread that made them, not the parent's.
            std::thread([&] {
              try {
                Failures failures{UserOf(logon)};
                if (logon < kTimeLogons) {
                    EnterAndApprove(logon, failures);
                    TellDone(done.Path(), "time", logon);
                } else if (logon < kTimeLogons + kBillers) {
                    Bill(logon, end, done.Path(), failures);
                    TellDone(done.Path(), "biller", logon - kTimeLogons);
                } else {
                    Accept(logon, end, done.Path(), failures);
                }
                outcome = failures.unreported > 0 ? kSilentApproval : std::min(failures.count, 100);
                if (failures.unreported > 0)
                    std::fprintf(stderr, "%s: %ld lines left unmoved by an approval that told of no failure\n",
                                 UserOf(logon).c_str(), failures.unreported);
              } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", UserOf(logon).c_str(), e.what());
              }
            }).join();
            return outcome;
        });
    }

    orlan::Date week;
    std::vector<orlan::Date> weekDays;
    std::vector<orlan::sample::SampleWeekLine> weekLines;
};

// Lines whose stage disagrees with their marks: before a run, in one, on a pro forma, on an accepted invoice.
std::vector<std::string> DisagreeingLines() {
    const std::string invoiceStatus =
        "(SELECT Status FROM InvoiceHeader WHERE InvoiceHeader.InvoiceNumber = DAYSHEETDETAIL.InvoiceNumber)";
    const std::string stage = "TimeApprovalChargeStageID ";
    return {stage + "<= 150 AND (InvoiceRunID IS NOT NULL OR InvoiceNumber IS NOT NULL)",
            stage + "= 155 AND (InvoiceRunID IS NULL OR InvoiceNumber IS NOT NULL)",
            stage + "= 160 AND (InvoiceRunID IS NULL OR COALESCE(" + invoiceStatus + ", '15') <> '15')",
            stage + "IN (170, 199) AND InvoiceNumber IS NOT NULL AND (" + invoiceStatus +
                " <> '30' OR PreviousTimeApprovalChargeStageID IS NOT NULL)",
            "InvoiceNumber IS NOT NULL AND " + stage + "NOT IN (160, 170, 199)"};
}

TEST_F(LoadTest, LogonsAtWorkTogetherLeaveLinesAndInvoicesAgreeingAndEveryFailureReported) {
    if (db.Kind() == orlan::data::BackendKind::Sqlite)
        GTEST_SKIP() << "on a server only: SQLite has one writer at a time, so its logons never wait on each "
                        "other's lines";
    const std::string runsBefore = orlan::CStr(Scalar("SELECT COALESCE(MAX(inrcInvoiceRunID), 0) FROM InvoiceRunControl"));
    // The sample firm's history is as its builder left it; what the load does must keep it so.
    std::vector<long> disagreeingBefore;
    for (const std::string& disagreeing : DisagreeingLines()) disagreeingBefore.push_back(Count("DAYSHEETDETAIL", disagreeing));
    const double invoicedBefore = orlan::CDbl(Scalar("SELECT COALESCE(SUM(Hours), 0) FROM DAYSHEETDETAIL WHERE InvoiceNumber IS NOT NULL"));
    const Clock::time_point start = Clock::now();
    const std::vector<int> outcomes = RunTheLoad();
    const std::string newInvoices = "InvoiceRunID > " + runsBefore;
    std::printf("load: %d logons in %.1f s: %ld invoices of %s hours, %ld accepted\n", kLogons,
                std::chrono::duration<double>(Clock::now() - start).count(), Count("InvoiceHeader", newInvoices),
                Shown(Scalar("SELECT SUM(Hours) FROM DAYSHEETDETAIL WHERE " + newInvoices + " AND InvoiceNumber IS NOT NULL")).c_str(),
                Count("InvoiceHeader", newInvoices + " AND Status = '30'"));

    // Every call that answered False was reported under its logon; no deadlock was.
    const std::vector<orlan::testkit::ErrorLogRow> log = ErrorLog();
    for (int logon = 0; logon < kLogons; ++logon) {
        SCOPED_TRACE(UserOf(logon));
        EXPECT_NE(outcomes[logon], kSilentApproval) << "an approval left lines unmoved and told of no failure";
        EXPECT_LE(outcomes[logon], kSilentApproval) << "the logon ended abnormally";
        int reported = 0;
        for (const auto& row : log)
            if (row.userId == UserOf(logon)) {
                ++reported;
                EXPECT_FALSE(row.description.empty()) << row.point;
            }
        if (outcomes[logon] > 0) {
            EXPECT_GT(reported, 0) << outcomes[logon] << " calls answered False unreported";
        }
    }
    for (const auto& row : log) {
        std::printf("  %s %s: %s\n", row.userId.c_str(), row.point.c_str(), row.description.c_str());
        for (const char* text : {"deadlock", "could not serialize", "40P01", "40001", "work in progress"}) {
            EXPECT_EQ(row.description.find(text), std::string::npos) << row.point << ": " << row.description;
        }
    }

    // The lines and the load's invoices agree.
    EXPECT_EQ(Count("DAYSHEETDETAIL", "InvoiceNumber IS NOT NULL AND InvoiceNumber NOT IN "
                                      "(SELECT InvoiceNumber FROM InvoiceHeader)"),
              0);
    // An invoice's quantities are the hours of the lines bearing its number: a line on two invoices would
    // be counted by the one its number does not name.
    double invoiced = 0;
    for (const Values& invoice : RowsOf(
             "SELECT InvoiceHeader.InvoiceNumber, "
             "(SELECT COALESCE(SUM(ItemQuantity), 0) FROM InvoiceItem WHERE InvoiceItem.InvoiceNumber = "
             "InvoiceHeader.InvoiceNumber) AS invoiced, "
             "(SELECT COALESCE(SUM(Hours), 0) FROM DAYSHEETDETAIL WHERE DAYSHEETDETAIL.InvoiceNumber = "
             "InvoiceHeader.InvoiceNumber) AS marked FROM InvoiceHeader WHERE " + newInvoices)) {
        EXPECT_DOUBLE_EQ(orlan::CDbl(invoice.at("invoiced")), orlan::CDbl(invoice.at("marked")))
            << Shown(invoice.at("InvoiceNumber"));
        invoiced += orlan::CDbl(invoice.at("invoiced"));
    }
    EXPECT_DOUBLE_EQ(invoicedBefore + invoiced,
                     orlan::CDbl(Scalar("SELECT COALESCE(SUM(Hours), 0) FROM DAYSHEETDETAIL "
                                        "WHERE InvoiceNumber IS NOT NULL")));
    for (std::size_t i = 0; i < DisagreeingLines().size(); ++i)
        EXPECT_EQ(Count("DAYSHEETDETAIL", DisagreeingLines()[i]), disagreeingBefore[i]) << DisagreeingLines()[i];
    EXPECT_EQ(Count("OrlanClaim"), 0);
}

}  // namespace
}  // namespace BillingEngine::testing
