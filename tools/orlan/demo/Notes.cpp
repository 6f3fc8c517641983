/*
 * Builds a short RTF note about the first customer, saves it through one RTB control's property
 * bag, then loads the file into a second control and prints what came back. The counts, lock
 * state, scroll bars and text printed at the end are read from the second control, so they show
 * what survived the trip through the file.
 */
#include <fmt/core.h>

#include <filesystem>

#include "DemoSteps.h"
#include "NoteEditor/RTB.h"
#include "orlan/controls/ControlHost.h"
#include "orlan/controls/PropertyBag.h"
#include "orlan/data/Recordset.h"
#include "orlan/rtf/RichText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

std::string FirstCustomer(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT \"Customer Name\" FROM CUSTOMER ORDER BY \"Customer Code\"", demo.connection);
    // An empty table and a null name both give the fallback; the end-of-file test comes first, so
    // no field is read without a row.
    return rs.IsEOF() || rs.Fields(0L).Value().IsNull() ? "the customer" : CStr(rs.Fields(0L).Value());
}

// The note: the customer's name in bold, a reminder in red italics.
std::string NoteRtf(const std::string& customer) {
    rtf::CharacterFormat plain;
    plain.font = "Arial";
    plain.size = 10;
    // Bold and warning start as copies of plain, so font and size are set in one place.
    rtf::CharacterFormat bold = plain;
    bold.bold = true;
    rtf::CharacterFormat warning = plain;
    warning.italic = true;
    warning.colour = rtf::Colour{192, 0, 0};
    rtf::Document note;
    note.Append("Call ", plain);
    note.Append(customer, bold);
    note.Append(" about the March invoice.", plain);
    note.AddParagraph();
    note.Append("Do not send a reminder before the 15th.", warning);
    return rtf::WriteRtf(note);
}

}  // namespace

void KeepNote(DemoContext& demo) {
    fmt::print("Notes\n");
    std::filesystem::create_directories(demo.outputFolder);
    const std::filesystem::path bagFile = demo.outputFolder / "customer-note.bag";
    {
        // This block ends the first control and its host before the second pair is made, leaving
        // the bag file as the link between them.
        controls::ControlHost form;
        NoteEditor::RTB note(form);
        note.InitProperties();
        note.TextRTF(NoteRtf(FirstCustomer(demo)));
        note.ScrollBars(NoteEditor::rtfVertical);
        note.Locked(true);
        controls::PropertyBag bag;
        note.WriteProperties(bag);
        bag.SaveToFile(bagFile);
        fmt::print("  saved a locked note of {} entries to {}\n", bag.Entries().size(), bagFile.string());
    }
    controls::ControlHost form;
    NoteEditor::RTB note(form);
    note.ReadProperties(controls::PropertyBag::LoadFromFile(bagFile));
    WriteDemoFile(demo.outputFolder / "customer-note.rtf", note.TextRTF());
    std::size_t bold = 0;
    // Counts formatted runs, not characters or words.
    for (const auto& run : note.Box().Content().Runs()) bold += run.format.bold ? 1 : 0;
    fmt::print("  loaded again: {} paragraphs, {} in bold, locked {}, scroll bars {}\n",
               note.Box().Content().Paragraphs().size(), bold, note.Locked() ? "yes" : "no", note.ScrollBars());
    fmt::print("  text: {}\n", Replace(note.Text(), vbCrLf, " / "));
}

}  // namespace orlan::host::demo
