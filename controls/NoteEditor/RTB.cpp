/*
 * Implements the note control as a thin layer over one rich-text box. Content and locking live in
 * the box itself, while colours, styles, font and the enabled flag are only kept here and saved.
 * Setters change the value first and then tell the host, whereas loading and initialising tell it
 * nothing. ReadProperties and WriteProperties share their entry names and defaults and have to be
 * changed together.
 */
#include "NoteEditor/RTB.h"

#include "NoteEditor/messages.h"
#include "orlan/rtf/RichText.h"
#include "orlan/value/RuntimeError.h"

namespace NoteEditor {
namespace {

using orlan::controls::PropertyBag;
using orlan::rtf::RichTextBox;
using orlan::rtf::RichTextBoxDesign;
using orlan::rtf::ScrollBar;

RichTextBoxDesign BoxDesign() {
    RichTextBoxDesign design;
    design.format.font = messages::kDesignFont;
    design.format.size = messages::kDesignFontSize;
    design.text = messages::kDesignText;
    // A note grows downwards: the box is designed with its vertical bar only.
    design.verticalBar = true;
    return design;
}

}  // namespace

// The resize handler only runs on later changes, so the size is also applied once here; without
// that the box would keep its designed size until the first resize.
RTB::RTB(orlan::controls::ControlHost& host) : host_(host), rtb(BoxDesign()), mfntFont(host.AmbientFont()) {
    host_.OnResize([this] { UserControl_Resize(); });
    UserControl_Resize();
}

// The handler holds this, so it is taken off before the control goes; the host must still exist at
// that point.
RTB::~RTB() { host_.OnResize(nullptr); }

void RTB::InitProperties() {
    mlngBackColor = 0;
    mlngForeColor = 0;
    mbooEnabled = false;
    mintBackStyle = 0;
    mintBorderStyle = 0;
    mfntFont = host_.AmbientFont();
}

void RTB::ReadProperties(const PropertyBag& PropBag) {
    namespace m = messages;
    // Every entry is read before any is applied: a bag that fails part way
    // leaves the control as it was.
    const std::int32_t backColor = PropBag.ReadLong(m::kBackColor, 0);
    const std::int32_t foreColor = PropBag.ReadLong(m::kForeColor, 0);
    const bool enabled = PropBag.ReadBoolean(m::kEnabled, false);
    const orlan::controls::Font font = PropBag.ReadFont(m::kFont, host_.AmbientFont());
    const std::int16_t backStyle = PropBag.ReadInteger(m::kBackStyle, 0);
    const std::int16_t borderStyle = PropBag.ReadInteger(m::kBorderStyle, 0);
    const std::string text = PropBag.ReadString(m::kText, m::kDesignText);
    const std::string textRTF = PropBag.ReadString(m::kTextRTF, "");
    const std::int16_t scrollBars = PropBag.ReadInteger(m::kScrollBars, 0);
    const bool locked = PropBag.ReadBoolean(m::kLocked, false);

    // Setting the content can raise, so it is tried on a copy, and rtb is replaced only once
    // everything has worked.
    RichTextBox box = rtb;
    // The plain text goes in first: readable rich text then replaces it, and otherwise it stays as
    // the content.
    box.Text(text);
    if (orlan::rtf::IsRichText(textRTF)) {
        try {
            box.TextRTF(textRTF);
        } catch (const orlan::RuntimeError& e) {
            // The error keeps its number and source; only its description gains a prefix that
            // names the entry at fault.
            orlan::Raise(e.Number(), m::kUnreadableTextRTF + e.Description(), e.Source());
        }
    } else {
        box.ToolTipText(textRTF);
    }
    box.Locked(locked);

    rtb = std::move(box);
    mlngBackColor = backColor;
    mlngForeColor = foreColor;
    mbooEnabled = enabled;
    mfntFont = font;
    mintBackStyle = backStyle;
    mintBorderStyle = borderStyle;
    mintScrollBars = scrollBars;
    // A loaded 0 is applied, unlike in InitProperties: a bag without this entry takes away the
    // vertical bar the box was designed with.
    ApplyScrollBars();
}

void RTB::WriteProperties(PropertyBag& PropBag) const {
    namespace m = messages;
    // An entry equal to its default is left out and comes back as the default ReadProperties uses,
    // so the two defaults must match or the value changes on reload.
    PropBag.WriteProperty(m::kBackColor, mlngBackColor, std::int32_t{0});
    PropBag.WriteProperty(m::kForeColor, mlngForeColor, std::int32_t{0});
    PropBag.WriteProperty(m::kEnabled, mbooEnabled, false);
    // The default is the host's font, so a font left out here becomes whatever the host's ambient
    // font is at loading time.
    PropBag.WriteFont(m::kFont, mfntFont, host_.AmbientFont());
    PropBag.WriteProperty(m::kBackStyle, mintBackStyle, std::int16_t{0});
    PropBag.WriteProperty(m::kBorderStyle, mintBorderStyle, std::int16_t{0});
    PropBag.WriteProperty(m::kText, rtb.Text(), m::kDesignText);
    PropBag.WriteProperty(m::kTextRTF, rtb.TextRTF(), "");
    PropBag.WriteProperty(m::kScrollBars, mintScrollBars, std::int16_t{0});
    PropBag.WriteProperty(m::kLocked, rtb.Locked(), false);
}

void RTB::BackColor(std::int32_t New_BackColor) { Keep(mlngBackColor, New_BackColor, messages::kBackColor); }

void RTB::ForeColor(std::int32_t New_ForeColor) { Keep(mlngForeColor, New_ForeColor, messages::kForeColor); }

void RTB::Enabled(bool New_Enabled) {
    // Kept and persisted only: applying it would lock the notes of every
    // form saved with the default, False.
    Keep(mbooEnabled, New_Enabled, messages::kEnabled);
}

void RTB::Font(const orlan::controls::Font& New_Font) { Keep(mfntFont, New_Font, messages::kFont); }

void RTB::BackStyle(std::int16_t New_BackStyle) { Keep(mintBackStyle, New_BackStyle, messages::kBackStyle); }

void RTB::BorderStyle(std::int16_t New_BorderStyle) { Keep(mintBorderStyle, New_BorderStyle, messages::kBorderStyle); }

void RTB::Text(std::string_view New_Text) {
    rtb.Text(New_Text);
    host_.PropertyChanged(messages::kText);
}

void RTB::TextRTF(std::string_view New_TextRTF) {
    // There is no check for rich text and no tooltip fallback as in loading. If the box raises,
    // the host is not told of a change.
    rtb.TextRTF(New_TextRTF);
    host_.PropertyChanged(messages::kTextRTF);
}

void RTB::ScrollBars(std::int16_t New_ScrollBars) {
    mintScrollBars = New_ScrollBars;
    ApplyScrollBars();
    host_.PropertyChanged(messages::kScrollBars);
}

void RTB::Locked(bool New_Locked) {
    rtb.Locked(New_Locked);
    host_.PropertyChanged(messages::kLocked);
}

// ShowScrollBar sets just the bars it is given, so the single-bar cases also switch the other one
// off. Going from 3 to 1, for example, has to hide the vertical bar.
void RTB::ApplyScrollBars() {
    switch (mintScrollBars) {
        case rtfNone: rtb.ShowScrollBar(ScrollBar::Both, false); break;
        case rtfHorizontal:
            rtb.ShowScrollBar(ScrollBar::Horizontal, true);
            rtb.ShowScrollBar(ScrollBar::Vertical, false);
            break;
        case rtfVertical:
            rtb.ShowScrollBar(ScrollBar::Horizontal, false);
            rtb.ShowScrollBar(ScrollBar::Vertical, true);
            break;
        case rtfBoth: rtb.ShowScrollBar(ScrollBar::Both, true); break;
        default: break;  // stored only
    }
}

// Gives the box the host's full inner size, which keeps it filling the control.
void RTB::UserControl_Resize() {
    rtb.Width(host_.ScaleWidth());
    rtb.Height(host_.ScaleHeight());
}

}  // namespace NoteEditor
