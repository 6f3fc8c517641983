#include "orlan/report/Control.h"

#include <algorithm>

#include "orlan/report/ActiveReport.h"
#include "orlan/report/DataControl.h"
#include "orlan/report/ReportErrors.h"
#include "orlan/value/Format.h"

namespace orlan::report {
namespace {

using K = ControlKind;

const char* KindName(ControlKind kind) {
    switch (kind) {
    case K::Label: return "label";
    case K::TextBox: return "text box";
    case K::CheckBox: return "check box";
    case K::Picture: return "picture";
    case K::Line: return "line";
    case K::Rectangle: return "rectangle";
    case K::PageBreak: return "page break";
    case K::SubReport: return "sub-report";
    case K::DataControl: return "data control";
    }
    return "control";
}

}  // namespace

Control::Control(const ControlDefinition& design, const Font& reportFont)
    : name_(design.name),
      kind_(design.kind),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      x1_(design.x1),
      y1_(design.y1),
      x2_(design.x2),
      y2_(design.y2),
      visible_(design.visible),
      caption_(design.caption),
      dataField_(design.dataField),
      outputFormat_(design.outputFormat),
      summary_(design.summary),
      summaryGroup_(design.summaryGroup),
      alignment_(design.alignment),
      font_(design.font.value_or(reportFont)),
      foreColor_(design.foreColor),
      backColor_(design.backColor),
      canGrow_(design.canGrow),
      lineWeight_(design.lineWeight),
      lineColor_(design.lineColor),
      sizing_(design.sizing),
      enabled_(design.enabled) {
    if (kind_ == K::TextBox && !design.caption.empty()) SetText(design.caption);
    if (kind_ == K::DataControl) data_ = std::make_unique<DataControl>(design.connectionString, design.source);
}

Control::~Control() = default;

void Control::Require(std::initializer_list<ControlKind> kinds, const char* property) const {
    if (std::find(kinds.begin(), kinds.end(), kind_) == kinds.end())
        RaiseReportError(err::PropertyNotSupported,
                         std::string("The ") + KindName(kind_) + " " + name_ + " has no " + property);
}

// Every kind but the line has a box.
void Control::RequireBox(const char* property) const {
    if (kind_ == K::Line) Require({}, property);
}

Twips Control::Left() const { RequireBox("Left"); return left_; }
Twips Control::Top() const { RequireBox("Top"); return top_; }
Twips Control::Width() const { RequireBox("Width"); return width_; }
Twips Control::Height() const { RequireBox("Height"); return height_; }
void Control::SetLeft(Twips value) { RequireBox("Left"); left_ = value; }
void Control::SetTop(Twips value) { RequireBox("Top"); top_ = value; }
void Control::SetWidth(Twips value) { RequireBox("Width"); width_ = std::max<Twips>(0, value); }
void Control::SetHeight(Twips value) { RequireBox("Height"); height_ = std::max<Twips>(0, value); }

Twips Control::X1() const { Require({K::Line}, "X1"); return x1_; }
Twips Control::Y1() const { Require({K::Line}, "Y1"); return y1_; }
Twips Control::X2() const { Require({K::Line}, "X2"); return x2_; }
Twips Control::Y2() const { Require({K::Line}, "Y2"); return y2_; }

void Control::SetLine(Twips x1, Twips y1, Twips x2, Twips y2) {
    Require({K::Line}, "X1");
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
}

const std::string& Control::Caption() const {
    Require({K::Label, K::CheckBox}, "Caption");
    return caption_;
}

void Control::SetCaption(std::string caption) {
    Require({K::Label, K::CheckBox}, "Caption");
    caption_ = std::move(caption);
}

const Variant& Control::Value() const {
    Require({K::TextBox, K::CheckBox}, "Value");
    return value_;
}

void Control::SetValue(const Variant& value) {
    Require({K::TextBox, K::CheckBox}, "Value");
    value_ = value;
    textFromValue_ = true;
    ShowValue();
}

const std::string& Control::Text() const {
    Require({K::Label, K::TextBox, K::CheckBox}, "Text");
    return kind_ == K::TextBox ? text_ : caption_;
}

void Control::SetText(std::string text) {
    Require({K::Label, K::TextBox, K::CheckBox}, "Text");
    if (kind_ != K::TextBox) {
        caption_ = std::move(text);
        return;
    }
    value_ = text;
    text_ = std::move(text);
    textFromValue_ = false;
}

const std::string& Control::DataField() const {
    Require({K::TextBox, K::CheckBox}, "DataField");
    return dataField_;
}

void Control::SetDataField(std::string field) {
    Require({K::TextBox, K::CheckBox}, "DataField");
    dataField_ = std::move(field);
}

const std::string& Control::OutputFormat() const {
    Require({K::TextBox}, "OutputFormat");
    return outputFormat_;
}

void Control::SetOutputFormat(std::string format) {
    Require({K::TextBox}, "OutputFormat");
    outputFormat_ = std::move(format);
    if (textFromValue_) ShowValue();
}

void Control::Bind(const Variant& value) {
    value_ = value;
    textFromValue_ = true;
    ShowValue();
}

void Control::ShowValue() {
    if (kind_ == K::TextBox) text_ = Format(value_, outputFormat_);
}

Alignment Control::TextAlignment() const {
    Require({K::Label, K::TextBox, K::CheckBox}, "Alignment");
    return alignment_;
}

void Control::SetAlignment(Alignment alignment) {
    Require({K::Label, K::TextBox, K::CheckBox}, "Alignment");
    alignment_ = alignment;
}

const Font& Control::TextFont() const {
    Require({K::Label, K::TextBox, K::CheckBox}, "Font");
    return font_;
}

void Control::SetFont(const Font& font) {
    Require({K::Label, K::TextBox, K::CheckBox}, "Font");
    font_ = font;
}

Color Control::ForeColor() const {
    Require({K::Label, K::TextBox, K::CheckBox}, "ForeColor");
    return foreColor_;
}

void Control::SetForeColor(Color color) {
    Require({K::Label, K::TextBox, K::CheckBox}, "ForeColor");
    foreColor_ = color;
}

std::optional<Color> Control::BackColor() const {
    Require({K::Label, K::TextBox, K::CheckBox, K::Rectangle}, "BackColor");
    return backColor_;
}

void Control::SetBackColor(std::optional<Color> color) {
    Require({K::Label, K::TextBox, K::CheckBox, K::Rectangle}, "BackColor");
    backColor_ = color;
}

bool Control::CanGrow() const {
    Require({K::Label, K::TextBox}, "CanGrow");
    return canGrow_;
}

void Control::SetCanGrow(bool value) {
    Require({K::Label, K::TextBox}, "CanGrow");
    canGrow_ = value;
}

Twips Control::LineWeight() const {
    Require({K::Line, K::Rectangle}, "LineWeight");
    return lineWeight_;
}

void Control::SetLineWeight(Twips weight) {
    Require({K::Line, K::Rectangle}, "LineWeight");
    lineWeight_ = std::max<Twips>(0, weight);
}

Color Control::LineColor() const {
    Require({K::Line, K::Rectangle}, "LineColor");
    return lineColor_;
}

void Control::SetLineColor(Color color) {
    Require({K::Line, K::Rectangle}, "LineColor");
    lineColor_ = color;
}

const std::shared_ptr<const Picture>& Control::GetPicture() const {
    Require({K::Picture}, "Picture");
    return picture_;
}

void Control::SetPicture(std::shared_ptr<const Picture> picture) {
    Require({K::Picture}, "Picture");
    picture_ = std::move(picture);
}

void Control::LoadPicture(const std::filesystem::path& file) {
    Require({K::Picture}, "Picture");
    picture_ = Picture::Load(file);
}

PictureSizing Control::Sizing() const {
    Require({K::Picture}, "SizeMode");
    return sizing_;
}

bool Control::Enabled() const {
    Require({K::PageBreak}, "Enabled");
    return enabled_;
}

void Control::SetEnabled(bool value) {
    Require({K::PageBreak}, "Enabled");
    enabled_ = value;
}

const std::shared_ptr<ActiveReport>& Control::Report() const {
    Require({K::SubReport}, "Report");
    return report_;
}

void Control::SetReport(std::shared_ptr<ActiveReport> report) {
    Require({K::SubReport}, "Report");
    report_ = std::move(report);
}

DataControl& Control::Data() {
    Require({K::DataControl}, "data");
    return *data_;
}

}  // namespace orlan::report
