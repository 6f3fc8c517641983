#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orlan/controls/ControlHost.h"
#include "orlan/controls/Font.h"
#include "orlan/controls/PropertyBag.h"
#include "orlan/rtf/RichTextBox.h"

namespace NoteEditor {

// The events the control declares. It raises none of them: the box's own
// clicks, keys and mouse actions are not passed on to the host.
class RTBEvents {
public:
    virtual ~RTBEvents() = default;
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void KeyPress(std::int16_t& KeyAscii) {}
    virtual void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
    virtual void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
    virtual void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
};

// The values ScrollBars takes.
enum RTBScrollBars : std::int16_t { rtfNone = 0, rtfHorizontal = 1, rtfVertical = 2, rtfBoth = 3 };

// A rich-text note box for the front-end's forms: one rich-text box, rtb,
// that fills the control. The host reads and writes its content as plain or
// rich text, locks it and chooses its scroll bars; the control keeps a few
// appearance values that it stores and persists but does not apply.
class RTB {
public:
    // Sited on the host's form, with the box as designed.
    explicit RTB(orlan::controls::ControlHost& host);
    ~RTB();
    RTB(const RTB&) = delete;
    RTB& operator=(const RTB&) = delete;

    // The handlers the declared events would go to.
    void SetEvents(std::shared_ptr<RTBEvents> events) { events_ = std::move(events); }

    // A new instance: appearance values nought, Enabled False, the host's
    // ambient font; ScrollBars 0 is not applied, so the box keeps its bars.
    void InitProperties();
    // Loading: the entries in order, each with its default. "TextRTF" holds
    // the box's rich text; one that is no rich text (from an older form)
    // goes to the box's tooltip.
    void ReadProperties(const orlan::controls::PropertyBag& PropBag);
    // Saving: the same entries, each left out when equal to its default.
    void WriteProperties(orlan::controls::PropertyBag& PropBag) const;

    std::int32_t BackColor() const { return mlngBackColor; }
    void BackColor(std::int32_t New_BackColor);
    std::int32_t ForeColor() const { return mlngForeColor; }
    void ForeColor(std::int32_t New_ForeColor);
    bool Enabled() const { return mbooEnabled; }
    void Enabled(bool New_Enabled);
    const orlan::controls::Font& Font() const { return mfntFont; }
    void Font(const orlan::controls::Font& New_Font);
    std::int16_t BackStyle() const { return mintBackStyle; }
    void BackStyle(std::int16_t New_BackStyle);
    std::int16_t BorderStyle() const { return mintBorderStyle; }
    void BorderStyle(std::int16_t New_BorderStyle);
    // Does nothing.
    void Refresh() {}
    std::string Text() const { return rtb.Text(); }
    void Text(std::string_view New_Text);
    std::string TextRTF() const { return rtb.TextRTF(); }
    void TextRTF(std::string_view New_TextRTF);
    std::int16_t ScrollBars() const { return mintScrollBars; }
    // Stores the value and shows the bars it names; a value other than 0 to 3
    // is stored without a call.
    void ScrollBars(std::int16_t New_ScrollBars);
    bool Locked() const { return rtb.Locked(); }
    void Locked(bool New_Locked);

    // The box inside, as the form and the user see it.
    const orlan::rtf::RichTextBox& Box() const { return rtb; }
    orlan::rtf::RichTextBox& Box() { return rtb; }

private:
    void UserControl_Resize();
    void ApplyScrollBars();
    // A property the control keeps: the host hears of each change.
    template <class Field, class Value>
    void Keep(Field& field, const Value& value, std::string_view name) {
        field = value;
        host_.PropertyChanged(name);
    }

    orlan::controls::ControlHost& host_;
    orlan::rtf::RichTextBox rtb;
    std::shared_ptr<RTBEvents> events_;
    std::int32_t mlngBackColor = 0;
    std::int32_t mlngForeColor = 0;
    bool mbooEnabled = false;
    orlan::controls::Font mfntFont;
    std::int16_t mintBackStyle = 0;
    std::int16_t mintBorderStyle = 0;
    std::int16_t mintScrollBars = 0;
};

}  // namespace NoteEditor
