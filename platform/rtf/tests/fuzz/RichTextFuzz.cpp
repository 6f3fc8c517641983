// Rich text as a note box takes it (rich text, or plain text when it is
// none). What the reader made is written and reads back the same; plain
// text is only written, as the writer leaves out what rich text of a note
// cannot hold (control characters).
#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/rtf/RichText.h"
#include "orlan/rtf/RichTextBox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = orlan::fuzz::TextOf(data, size);
    orlan::rtf::RichTextBox box;
    if (!orlan::fuzz::Refusable([&] { box.TextRTF(text); })) return 0;
    const std::string written = box.TextRTF();
    if (!orlan::rtf::IsRichText(text)) return 0;
    orlan::fuzz::Require(orlan::rtf::ReadRtf(written) == box.Content(), "rich text reads back as it was written");
    return 0;
}
