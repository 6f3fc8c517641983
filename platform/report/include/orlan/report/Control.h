#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "orlan/report/LayoutDefinition.h"
#include "orlan/report/Picture.h"
#include "orlan/report/Units.h"
#include "orlan/value/Variant.h"

namespace orlan::report {

class ActiveReport;
class DataControl;

// A control of a section, as the event handlers reach it by name. The
// engine reuses one set for every row and page: whatever a handler sets
// stays until a handler sets it again; only a bound control's value is
// refreshed from the current row each time its section is formatted.
// Asking a control for a property its kind does not have raises error 438.
class Control {
public:
    Control(const ControlDefinition& design, const Font& reportFont);
    ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }

    Twips Left() const;
    Twips Top() const;
    Twips Width() const;
    Twips Height() const;
    void SetLeft(Twips value);
    void SetTop(Twips value);
    void SetWidth(Twips value);
    void SetHeight(Twips value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }

    // Lines: their two ends.
    Twips X1() const;
    Twips Y1() const;
    Twips X2() const;
    Twips Y2() const;
    void SetLine(Twips x1, Twips y1, Twips x2, Twips y2);

    // Labels and check boxes.
    const std::string& Caption() const;
    void SetCaption(std::string caption);

    // Text boxes: the value and the text it shows, the value formatted by
    // the output format. Setting the text sets the value to that text.
    // Labels answer their caption as text; check boxes their value.
    const Variant& Value() const;
    void SetValue(const Variant& value);
    const std::string& Text() const;
    void SetText(std::string text);
    const std::string& DataField() const;
    void SetDataField(std::string field);
    const std::string& OutputFormat() const;
    // A new format shows the value anew, unless the text was set directly.
    void SetOutputFormat(std::string format);
    SummaryKind Summary() const { return summary_; }
    const std::string& SummaryGroup() const { return summaryGroup_; }

    Alignment TextAlignment() const;
    void SetAlignment(Alignment alignment);
    const Font& TextFont() const;
    void SetFont(const Font& font);
    Color ForeColor() const;
    void SetForeColor(Color color);
    std::optional<Color> BackColor() const;
    void SetBackColor(std::optional<Color> color);
    bool CanGrow() const;
    void SetCanGrow(bool value);

    // Lines and rectangles.
    Twips LineWeight() const;
    void SetLineWeight(Twips weight);
    Color LineColor() const;
    void SetLineColor(Color color);

    // Pictures: none shows an empty picture.
    const std::shared_ptr<const Picture>& GetPicture() const;
    void SetPicture(std::shared_ptr<const Picture> picture);
    // Reads a PNG file (errors 53 and 481 as Picture::Load raises them;
    // the control keeps the picture it had).
    void LoadPicture(const std::filesystem::path& file);
    PictureSizing Sizing() const;

    // Page breaks.
    bool Enabled() const;
    void SetEnabled(bool value);

    // Sub-reports: the child layout it runs; none prints nothing.
    const std::shared_ptr<ActiveReport>& Report() const;
    void SetReport(std::shared_ptr<ActiveReport> report);

    // Data controls.
    DataControl& Data();

private:
    friend class SectionLayout;
    friend class RunEngine;
    void Require(std::initializer_list<ControlKind> kinds, const char* property) const;
    void RequireBox(const char* property) const;
    // The engine's refresh of a bound or summary value.
    void Bind(const Variant& value);
    void ShowValue();

    std::string name_;
    ControlKind kind_;
    Twips left_, top_, width_, height_;
    Twips x1_, y1_, x2_, y2_;
    bool visible_;
    std::string caption_;
    std::string dataField_;
    std::string outputFormat_;
    SummaryKind summary_;
    std::string summaryGroup_;
    Variant value_;
    std::string text_;
    bool textFromValue_ = true;
    Alignment alignment_;
    Font font_;
    Color foreColor_;
    std::optional<Color> backColor_;
    bool canGrow_;
    Twips lineWeight_;
    Color lineColor_;
    std::shared_ptr<const Picture> picture_;
    PictureSizing sizing_;
    bool enabled_;
    std::shared_ptr<ActiveReport> report_;
    std::unique_ptr<DataControl> data_;
};

}  // namespace orlan::report
