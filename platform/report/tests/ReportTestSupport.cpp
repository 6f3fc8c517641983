/*
 * Fills a test database with invoice items, points a report at them, and turns finished pages back
 * into plain lists that a test can compare. AddItems creates the table, so it has to run before a
 * report reads from it. TracedReport hangs recording handlers on the sections of its layout, and
 * the free functions walk a page's items, picking out one kind with std::get_if.
 */
#include "ReportTestSupport.h"

#include <algorithm>
#include <tuple>

#include "ToolOutput.h"
#include "orlan/data/Schema.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Conversions.h"

namespace orlan::report::testing {

void ReportTest::AddItems(const std::vector<ItemRow>& rows) {
    // Later calls only add rows, so a test may build up its data in steps. An empty list still
    // creates the table.
    if (!created_) {
        data::ApplyDdl(*db.Connection(), R"(
CREATE TABLE RptItem (
    ItemID IDENTITY,
    InvoiceNumber VARCHAR(20) NOT NULL,
    Part VARCHAR(20) NULL,
    ItemNumber INTEGER NOT NULL,
    Amount FLOAT NULL,
    Description VARCHAR(2000) NULL
);)");
        created_ = true;
    }
    for (const ItemRow& row : rows)
        testkit::InsertTestRow(*db.Connection(), "RptItem",
                               {{"InvoiceNumber", row.invoice}, {"Part", row.part}, {"ItemNumber", row.item},
                                {"Amount", row.amount}, {"Description", row.description}});
}

std::string ReportTest::ItemsSql(const std::string& condition) {
    // The condition goes in as SQL text: "1 = 0" gives WHERE 1 = 0 and no rows, while an empty one
    // leaves the WHERE out.
    return "SELECT InvoiceNumber, Part, ItemNumber, Amount, Description FROM RptItem" +
           (condition.empty() ? std::string() : " WHERE " + condition) + " ORDER BY InvoiceNumber, Part, ItemNumber";
}

void ReportTest::ReadItems(ActiveReport& report, const std::string& condition) {
    report.DataSource().SetConnectionString(db.ConnectionString());
    report.DataSource().SetSource(ItemsSql(condition));
}

TracedReport::TracedReport(std::string_view layout) : ActiveReport(layout) {
    for (const auto& section : AllSections()) {
        Section* s = section.get();
        // The handlers hold this and the section's pointer, so they are valid only while this very
        // object lives. A test that assigns its own Format replaces the recording one for that
        // section.
        s->Format = [this, s] { trace.push_back("Format " + s->Name() + CurrentItem()); };
        s->BeforePrint = [this, s] { trace.push_back("BeforePrint " + s->Name() + CurrentItem()); };
        s->AfterPrint = [this, s] { trace.push_back("AfterPrint " + s->Name() + CurrentItem()); };
    }
}

std::string TracedReport::CurrentItem() {
    if (!HasDataSource()) return {};
    data::Recordset& rows = DataSource().Recordset();
    // Without a current row there is no field to read; the event is then traced with the section's
    // name alone.
    if (rows.IsEOF() || rows.IsBOF()) return {};
    return " " + CStr(rows.Fields("ItemNumber").Value());
}

std::vector<std::string> TextsOf(const Page& page, std::string_view control) {
    std::vector<std::string> texts;
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->control == control)
            for (const TextLine& line : text->lines) texts.push_back(line.text);
    return texts;
}

// The result points into page.items and is valid only as long as they are.
const TextItem* FindText(const Page& page, std::string_view control) {
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->control == control) return text;
    return nullptr;
}

std::vector<std::string> PageTexts(const Page& page) {
    std::vector<std::tuple<Twips, Twips, std::string>> lines;
    for (const DisplayItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item))
            for (const TextLine& line : text->lines)
                lines.emplace_back(text->box.top + line.top, text->box.left + line.left, line.text);
    // Tuples compare by top, then left, then the text itself. Tops are compared exactly, so a line
    // one twip lower comes later even if it stands further left.
    std::stable_sort(lines.begin(), lines.end());
    std::vector<std::string> texts;
    for (auto& [top, left, text] : lines) texts.push_back(text);
    return texts;
}

std::vector<LineItem> LinesOf(const Page& page) {
    std::vector<LineItem> lines;
    for (const DisplayItem& item : page.items)
        if (const auto* line = std::get_if<LineItem>(&item)) lines.push_back(*line);
    return lines;
}

std::vector<std::string> WordsOfPage(const Page& page) {
    std::vector<std::string> words;
    for (const std::string& text : PageTexts(page))
        for (std::string& word : Words(text)) words.push_back(std::move(word));
    return words;
}

}  // namespace orlan::report::testing
