// Generating a run's pro formas, by logons at once: each line of the run is
// invoiced once, whoever generates and whenever; a logon that comes after
// another finds nothing new and leaves the run under review; and a logon
// killed part way leaves its claim to the next, which finishes the run.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "BillingEngine/messages.h"
#include "InvoiceCreationFixture.h"
#include "OtherLogons.h"
#include "orlan/testkit/ChildProcesses.h"

namespace BillingEngine::testing {
namespace {

using orlan::testkit::TestDatabase;

// Enough lines that two generations started together overlap.
constexpr int kLines = 600;
// One line of project P1 (customer C1) in each two, the others on P2 and
// order Q2 (customer C2): a run of two invoices, grouped by customer.
constexpr int kInvoicesOfTheRun = 2;
// A line is 7.5 hours at 120, with 12.5 % tax.
constexpr double kLineNett = 1012.5;

class GenerationClaimsTest : public InvoiceCreationTest {
protected:
    GenerationClaimsTest() : InvoiceCreationTest(TestDatabase::SqliteStorage::File) {
        orlan::data::Connection& connection = *db.Connection();
        connection.BeginTrans();
        for (int item = 1; item <= kLines; ++item) {
            Row changes{{"SelectedForInvoiceGeneration", true}};
            if (item % 2 == 0) changes.insert(changes.end(), {{"Project Code", "P2"}, {"CustomerQuoteNumber", "Q2"}});
            AddLine(item, 2 + item % 28, changes);
        }
        connection.CommitTrans();
    }

    // Each line of run 1 billed once: the run holds the invoices one
    // generation makes, each billing lines, and all of them billing the run's gross once.
    void ExpectEachLineInvoicedOnce() const {
        EXPECT_EQ(Count("DAYSHEETDETAIL", "InvoiceNumber IS NULL"), 0);
        std::map<std::string, long> linesOf;
        for (const Values& row : RowsOf("SELECT InvoiceNumber, COUNT(*) AS Lines FROM DAYSHEETDETAIL GROUP BY InvoiceNumber"))
            linesOf[Shown(row.at("InvoiceNumber"))] = orlan::CLng(row.at("Lines"));
        const auto headers = RowsOf("SELECT * FROM InvoiceHeader WHERE InvoiceRunID = 1 ORDER BY InvoiceNumber");
        ASSERT_EQ(headers.size(), static_cast<std::size_t>(kInvoicesOfTheRun));
        double nett = 0;
        for (const Values& header : headers) {
            const std::string number = Shown(header.at("InvoiceNumber"));
            EXPECT_EQ(linesOf[number], kLines / kInvoicesOfTheRun) << "invoice " << number;
            EXPECT_EQ(Shown(header.at("Status")), "15");
            nett += Num(header.at("InvoiceNettAmount"));
        }
        EXPECT_DOUBLE_EQ(nett, kLines * kLineNett);
        EXPECT_EQ(linesOf.size(), headers.size());
    }
    void ExpectRunUnderReview() const {
        EXPECT_EQ(Shown(Run().at("inrcStatus")), "30");
        EXPECT_EQ(Count("OrlanClaim"), 0);
    }
};

bool GenerateRunOne(LogonObjects& logon) {
    std::int32_t level = 1;
    return logon.Generator().pGenerateProFormaInvoice(level, 1);
}

TEST_F(GenerationClaimsTest, TwoLogonsGeneratingARunAtOnceInvoiceEachLineOnce) {
    const std::vector<int> outcomes = RaceLogons(context, 2, [](LogonObjects& logon, int) { return GenerateRunOne(logon); });
    const int generated = LogonsNotRefused(outcomes, ErrorLog(), 1);
    EXPECT_GE(generated, 1);
    ExpectEachLineInvoicedOnce();
    ExpectRunUnderReview();
    EXPECT_DOUBLE_EQ(Num(Run().at("inrcNoOfProFormaInvoiceRecords")), kInvoicesOfTheRun);
}

TEST_F(GenerationClaimsTest, ALogonGeneratingARunAfterAnotherFindsNothingNewAndLeavesItUnderReview) {
    // Each logon tries again while the other holds the run, as a user would:
    // the later one generates once the earlier one has finished.
    const std::vector<int> outcomes = RaceLogons(context, 2, [](LogonObjects& logon, int) {
        for (int attempt = 0; attempt < 500; ++attempt) {
            if (GenerateRunOne(logon)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    });
    EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
    const auto log = ErrorLog();
    for (const char* user : {"logon0", "logon1"}) EXPECT_EQ(OtherErrorPoints(log, user), std::vector<std::string>{});
    ExpectEachLineInvoicedOnce();
    // Not completed while its invoices await review (the question would have
    // been answered Yes by default), and the figures of the generation that made them stand.
    ExpectRunUnderReview();
    EXPECT_DOUBLE_EQ(Num(Run().at("inrcNoOfProFormaInvoiceRecords")), kInvoicesOfTheRun);
    EXPECT_EQ(Shown(Run().at("inrcPercentComplete")), "100");
}

// Progress events that end the process at once (kill -9: no way out runs)
// at a step of one phase of the generation.
class DieAtStep : public CommonKit::clsProgressBarEvents {
public:
    DieAtStep(std::string phase, std::int32_t step) : phase_(std::move(phase)), step_(step) {}
    void SetProgressBarWidth(std::int32_t&) override {}
    void UpdateProgressBar(std::int32_t& lngCount) override {
        if (shown_ == phase_ && lngCount >= step_) ::kill(::getpid(), SIGKILL);
    }
    void DisplayProgressKeyField(std::string& strKeyFieldLabel, std::string&) override { shown_ = strKeyFieldLabel; }

private:
    std::string phase_;
    std::int32_t step_;
    std::string shown_;
};

struct KillPoint {
    const char* name;
    const char* phase;
    std::int32_t step;
};

class GenerationKilledTest : public GenerationClaimsTest, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(GenerationKilledTest, TheNextLogonTakesTheClaimOverAndFinishesTheRunWithEachLineInvoicedOnce) {
    const KillPoint& kill = GetParam();
    const std::vector<int> statuses = orlan::testkit::RunInChildProcesses(1, [&](int) {
        int outcome = 255;
        std::thread([&] {
            LogonObjects logon(LogonContext(context, 0));
            auto bar = std::make_shared<CommonKit::clsProgressBar>();
            bar->SetEvents(std::make_shared<DieAtStep>(kill.phase, kill.step));
            logon.Generator().pSetProgressBar(bar);
            outcome = GenerateRunOne(logon) ? 0 : 1;
        }).join();
        return outcome;
    });
    ASSERT_EQ(statuses, std::vector<int>{128 + SIGKILL});
    ASSERT_EQ(Count("OrlanClaim"), 1);  // left by the killed logon

    EXPECT_TRUE(Generate());
    std::vector<std::string> warnings;
    for (const auto& entry : host.Events().Entries())
        if (entry.type == orlan::ui::EventType::Warning) warnings.push_back(entry.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Invoice run 1: the claim of logon0 on "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("was taken over: that process has ended."), std::string::npos) << warnings[0];
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>{});
    ExpectEachLineInvoicedOnce();
    ExpectRunUnderReview();
    for (const std::string& text : MessageTexts()) EXPECT_EQ(text.find(messages::kNoInvoicesGenerated), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(GenerationClaims, GenerationKilledTest,
                         ::testing::Values(KillPoint{"DuringTheWalk", messages::kProcessingWorkfile, kLines / 3},
                                           KillPoint{"AfterTheFirstInvoice", messages::kGeneratingInvoices, 1}),
                         [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BillingEngine::testing
