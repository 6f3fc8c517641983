/*
 * Runs reports that hold a sub-report over a small table of items and checks what lands on which
 * page. A parent hands its NotesReport to a control when it starts, and a footer's Format event
 * then points the sub-report's data source at the invoice being printed. While the notes are laid
 * out, the sub-report calls back into its parent through NotesParent for the prefix of each note.
 * Both sides record runs, counts, pages and errors in public members, which the tests read once
 * Run has returned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "orlan/testkit/ScriptedHost.h"
#include "orlan/value/Conversions.h"

namespace orlan::report::testing {
namespace {

using ::testing::ElementsAre;

// What the notes layout asks of the report that holds it.
class NotesParent {
public:
    virtual ~NotesParent() = default;
    virtual std::string NotePrefix() const = 0;
};

// The sub-report under test. It has no connection or query of its own: whoever holds it must set
// both on its data source before its notes are read.
class NotesReport : public ActiveReport {
public:
    NotesReport() : ActiveReport("rptNotes") {
        Sections("Detail").Format = [this] {
            // Read anew for each detail row, so the text follows the current record; a Description
            // of "3" under the prefix "note " prints as "note 3".
            const Variant note = DataSource().Recordset().Fields("Description").Value();
            Controls("txtNote").SetText(Parent<NotesParent>().NotePrefix() + CStr(note));
        };
        Sections("Detail").BeforePrint = [this] {
            // The page number is asked of the parent, whose pages the notes are printed on; one
            // entry is added per printed note.
            printedOnPages.push_back(ParentReport()->PageNumber());
            if (failOnPrint) RaiseReportError(5, "the note cannot print");
        };
    }
    int runs = 0;
    std::vector<int> printedOnPages;
    // Set by a test before Run to make the first note that reaches its page raise error 5.
    bool failOnPrint = false;
    // Each entry is the number, a space and the description, such as "5 the note cannot print".
    std::vector<std::string> errors;

protected:
    void ReportStart() override { ++runs; }
    void Error(long number, const std::string& description, bool& cancelDisplay) override {
        errors.push_back(std::to_string(number) + " " + description);
        // Keeps the error from being displayed, so a test can expect the scripted host to have
        // received no message.
        cancelDisplay = true;
    }
};

// Prints all notes of an invoice in that invoice's footer. It derives from NotesParent as well as
// ActiveReport because the sub-report looks for that interface on its parent.
class InvoiceNotesReport : public ActiveReport, public NotesParent {
public:
    explicit InvoiceNotesReport(std::string connection) : ActiveReport("rptInvoiceNotes"), connection_(std::move(connection)) {
        Sections("ftrInvoice").Format = [this] {
            // The query has to be set here, in the footer's own event: only now does
            // txtInvoiceNumber hold the invoice whose notes are due, and the sub-report runs after
            // this handler.
            DataControl& data = notes->DataSource();
            data.SetConnectionString(connection_);
            data.SetSource("SELECT ItemNumber, Description FROM RptItem WHERE InvoiceNumber = '" +
                           Controls("txtInvoiceNumber").Text() + "' ORDER BY ItemNumber");
            // Counts the records of the query just set, before the sub-report has run on it; the
            // two invoices give 6 and 2.
            noteCounts.push_back(data.RecordCount());
        };
    }
    std::string NotePrefix() const override { return "note "; }
    // Shared between this report and the control it is given to, so a test can prepare the
    // sub-report before Run and inspect it afterwards.
    std::shared_ptr<NotesReport> notes = std::make_shared<NotesReport>();
    std::vector<long> noteCounts;  // as the footer's format event read them
    int errors = 0;

protected:
    void ReportStart() override { Controls("cldNotes").SetReport(notes); }
    // Only counts. A failure inside the sub-report is expected to leave this at 0.
    void Error(long, const std::string&, bool&) override { ++errors; }

private:
    std::string connection_;
};

// The notes of an invoice's first four items in a totals band, then a
// closing band whose text is the closing words given (none: blank).
class ClosingBandReport : public ActiveReport, public NotesParent {
public:
    ClosingBandReport(std::string connection, std::string closing)
        : ActiveReport("rptClosingBand"), connection_(std::move(connection)), closing_(std::move(closing)) {
        // The notes hang on the totals band here, which leaves ftrInvoice free to act as the
        // closing band that follows them.
        Sections("ftrTotals").Format = [this] {
            DataControl& data = notes->DataSource();
            data.SetConnectionString(connection_);
            data.SetSource("SELECT ItemNumber, Description FROM RptItem WHERE InvoiceNumber = '" +
                           Controls("txtInvoiceNumber").Text() + "' AND ItemNumber <= 4 ORDER BY ItemNumber");
        };
        Sections("ftrInvoice").Format = [this] { Controls("txtClosing").SetText(closing_); };
    }
    std::string NotePrefix() const override { return "note "; }
    std::shared_ptr<NotesReport> notes = std::make_shared<NotesReport>();

protected:
    void ReportStart() override { Controls("cldNotes").SetReport(notes); }

private:
    std::string connection_, closing_;
};

// Invoice A owns items 1 to 6 and invoice B items 7 and 8. The last value of each row is the item
// number as text, so a note's text tells which item it came from.
class SubReports : public ReportTest {
protected:
    void SetUp() override {
        std::vector<ItemRow> rows;
        for (int item = 1; item <= 6; ++item) rows.push_back({"A", "", item, 0, std::to_string(item)});
        for (int item = 7; item <= 8; ++item) rows.push_back({"B", "", item, 0, std::to_string(item)});
        AddItems(rows);
    }
};

// Invoice A's notes split two and four over pages 1 and 2, and invoice B's notes all move to page
// 3. Each page that continues an invoice shows its number again.
TEST_F(SubReports, ASubReportRunsForEachGroupAndFlowsOverThePageBreak) {
    InvoiceNotesReport report(db.ConnectionString());
    ReadItems(report);
    ASSERT_TRUE(report.Run());
    const PageCollection& pages = *report.Pages();
    ASSERT_EQ(pages.Count(), 3u);
    // Invoice A's six items take 2200 of the 3800 twips; its notes begin in
    // its footer and go on below the repeated header of the next page.
    EXPECT_THAT(TextsOf(pages.Item(0), "txtNote"), ElementsAre("note 1", "note 2"));
    // "A" is the header repeated above the continued notes; "B" is the next invoice starting below
    // them on the same page.
    EXPECT_THAT(TextsOf(pages.Item(1), "txtInvoiceNumber"), ElementsAre("A", "B"));
    EXPECT_THAT(TextsOf(pages.Item(1), "txtNote"), ElementsAre("note 3", "note 4", "note 5", "note 6"));
    EXPECT_THAT(TextsOf(pages.Item(1), "txtItemNumber"), ElementsAre("7", "8"));
    EXPECT_THAT(TextsOf(pages.Item(2), "txtInvoiceNumber"), ElementsAre("B"));
    EXPECT_THAT(TextsOf(pages.Item(2), "txtNote"), ElementsAre("note 7", "note 8"));

    const TextItem* continued = FindText(pages.Item(1), "txtNote");
    ASSERT_NE(continued, nullptr);
    EXPECT_EQ(continued->box.top, 500 + 400) << "under the repeated header";
    EXPECT_EQ(continued->box.left, 500 + 500) << "at the sub-report control";

    EXPECT_EQ(report.notes->runs, 2) << "once for each time its section prints";
    EXPECT_THAT(report.noteCounts, ElementsAre(6, 2)) << "the count reads the query the run then prints";
    // One entry per note in print order, matching the note texts above: two on page 1, four on
    // page 2, two on page 3.
    EXPECT_THAT(report.notes->printedOnPages, ElementsAre(1, 1, 2, 2, 2, 2, 3, 3))
        << "a note's before-print event comes when it reaches its page";
}

// The break belongs to a section of the sub-report but moves the parent's pages: the first keeps
// only the items, then each of B's two notes takes one, which makes three.
TEST_F(SubReports, ASubReportGroupWithANewPageBeginsEachGroupOnAPageOfItsOwn) {
    InvoiceNotesReport report(db.ConnectionString());
    ReadItems(report, "InvoiceNumber = 'B'");
    report.notes->Sections("hdrNote").SetNewPage(NewPage::Before);
    ASSERT_TRUE(report.Run());
    const PageCollection& pages = *report.Pages();
    ASSERT_EQ(pages.Count(), 3u);
    EXPECT_THAT(TextsOf(pages.Item(0), "txtItemNumber"), ElementsAre("7", "8"));
    EXPECT_TRUE(TextsOf(pages.Item(0), "txtNote").empty());
    EXPECT_THAT(TextsOf(pages.Item(1), "txtNote"), ElementsAre("note 7"));
    EXPECT_THAT(TextsOf(pages.Item(2), "txtNote"), ElementsAre("note 8"));
}

// Four items and four notes of 600 twips (a 250-twip text each) fill the page
// but for the last note's blank room: the notes stay, and a closing band
// that draws nothing needs no page of its own; one that does goes to the
// next page, under the repeated header.
TEST_F(SubReports, OnlyWhatABandDrawsMustFitItsBlankRoomEndsWithThePage) {
    // Both cases lay out the same items and notes; only the closing text differs, so a second page
    // can come from nothing but the closing band.
    for (const std::string closing : {"", "Thank you"}) {
        ClosingBandReport report(db.ConnectionString(), closing);
        ReadItems(report, "InvoiceNumber = 'A' AND ItemNumber <= 4");
        ASSERT_TRUE(report.Run());
        const PageCollection& pages = *report.Pages();
        EXPECT_THAT(TextsOf(pages.Item(0), "txtNote"), ElementsAre("note 1", "note 2", "note 3", "note 4")) << closing;
        EXPECT_THAT(TextsOf(pages.Item(0), "lblFooter"), ElementsAre("footer"));
        if (closing.empty()) {
            EXPECT_EQ(pages.Count(), 1u) << "no page for blank room and an empty closing band";
        } else {
            ASSERT_EQ(pages.Count(), 2u);
            EXPECT_THAT(TextsOf(pages.Item(1), "txtInvoiceNumber"), ElementsAre("A"));
            EXPECT_THAT(TextsOf(pages.Item(1), "txtClosing"), ElementsAre("Thank you"));
            // Only the header is repeated on the second page; the notes were finished on the
            // first.
            EXPECT_TRUE(TextsOf(pages.Item(1), "txtNote").empty());
        }
    }
}

// The first note raises in BeforePrint. The sub-report's Error handler takes it, Run returns
// false, and even pages already begun are gone from the parent.
TEST_F(SubReports, ASubReportsFailureIsItsOwnErrorAndEndsTheParentsRunWithoutPages) {
    testkit::ScriptedHost host;
    InvoiceNotesReport report(db.ConnectionString());
    ReadItems(report);
    report.notes->failOnPrint = true;
    EXPECT_FALSE(report.Run());
    EXPECT_TRUE(report.Pages()->Empty());
    EXPECT_THAT(report.notes->errors, ElementsAre("5 the note cannot print"));
    EXPECT_EQ(report.errors, 0) << "reported once, by the sub-report";
    EXPECT_TRUE(host.Messages().empty());
}

// TracedReport stands in as a parent that is no NotesParent, so the sub-report's Format event
// fails when it asks for Parent<NotesParent>(). The query is valid, which leaves the interface as
// the only cause.
TEST_F(SubReports, AParentWithoutTheInterfaceTheSubReportNeedsIsAnError) {
    testkit::ScriptedHost host;
    auto notes = std::make_shared<NotesReport>();
    TracedReport report("rptInvoiceNotes");
    ReadItems(report);
    // Captures the local notes and the fixture by reference, so both must outlive the Run call
    // below.
    report.Sections("ftrInvoice").Format = [&] {
        notes->DataSource().SetConnectionString(db.ConnectionString());
        notes->DataSource().SetSource(ItemsSql());
    };
    report.Controls("cldNotes").SetReport(notes);
    EXPECT_FALSE(report.Run());
    // Asserted rather than expected, since the next line reads the first element.
    ASSERT_EQ(notes->errors.size(), 1u);
    EXPECT_EQ(notes->errors[0], "13 The parent report of rptNotes does not offer what it needs");
}

}  // namespace
}  // namespace orlan::report::testing
