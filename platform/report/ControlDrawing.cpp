// What each kind of control puts on the page.
#include <algorithm>

#include "SectionLayout.h"
#include "orlan/value/Conversions.h"

namespace orlan::report {
namespace {

// Twips of a picture pixel, as pictures are designed for 96 dots an inch.
constexpr Twips kTwipsPerPixel = 15;
constexpr Twips kCheckBoxSide = 180;
constexpr Twips kCheckBoxGap = 60;

void DrawText(const Control& control, const std::string& text, const Box& box, TextShaper& shaper,
              std::vector<DisplayItem>& out) {
    const std::optional<Color> background = control.BackColor();
    if (text.empty() && !background) return;
    TextItem item;
    item.control = control.Name();
    item.box = box;
    item.font = control.TextFont();
    item.color = control.ForeColor();
    item.background = background;
    item.alignment = control.TextAlignment();
    ShapedText shaped = shaper.Shape(item.font, text, box.width, item.alignment);
    item.lineHeight = shaped.lineHeight;
    // A line shows when more than half of it lies inside the box; the
    // outputs clip it to the box.
    for (TextLine& line : shaped.lines)
        if (line.top + shaped.lineHeight / 2 <= box.height && !line.text.empty()) item.lines.push_back(std::move(line));
    if (item.lines.empty() && !background) return;
    out.emplace_back(std::move(item));
}

bool Ticked(const Variant& value) {
    if (value.IsBoolean()) return value.AsBoolean();
    if (value.IsNull() || value.IsEmpty()) return false;
    return IsNumeric(value) && CDbl(value) != 0;
}

void DrawCheckBox(const Control& control, const Box& box, TextShaper& shaper, std::vector<DisplayItem>& out) {
    const Twips side = std::min(kCheckBoxSide, box.height);
    const Box square{box.left, box.top + (box.height - side) / 2, side, side};
    out.emplace_back(RectangleItem{square, 15, control.ForeColor(), std::nullopt});
    if (Ticked(control.Value())) {
        const Twips x = square.left, y = square.top, s = side;
        out.emplace_back(LineItem{x + s * 0.2, y + s * 0.55, x + s * 0.42, y + s * 0.78, 20, control.ForeColor()});
        out.emplace_back(LineItem{x + s * 0.42, y + s * 0.78, x + s * 0.82, y + s * 0.22, 20, control.ForeColor()});
    }
    const Twips textLeft = side + kCheckBoxGap;
    if (box.width > textLeft)
        DrawText(control, control.Caption(), {box.left + textLeft, box.top, box.width - textLeft, box.height}, shaper, out);
}

void DrawPicture(const Control& control, const Box& box, std::vector<DisplayItem>& out) {
    const std::shared_ptr<const Picture>& picture = control.GetPicture();
    if (!picture || box.width <= 0 || box.height <= 0) return;
    const Twips naturalWidth = picture->PixelWidth() * kTwipsPerPixel;
    const Twips naturalHeight = picture->PixelHeight() * kTwipsPerPixel;
    Box drawn = box;
    switch (control.Sizing()) {
    case PictureSizing::Stretch: break;
    case PictureSizing::Clip: drawn = {box.left, box.top, naturalWidth, naturalHeight}; break;
    case PictureSizing::Zoom: {
        const double scale = std::min(box.width / naturalWidth, box.height / naturalHeight);
        drawn.width = naturalWidth * scale;
        drawn.height = naturalHeight * scale;
        drawn.left = box.left + (box.width - drawn.width) / 2;
        drawn.top = box.top + (box.height - drawn.height) / 2;
        break;
    }
    }
    out.emplace_back(PictureItem{drawn, box, picture});
}

}  // namespace

void DrawControl(Control& control, const Box& box, Twips shift, TextShaper& shaper, std::vector<DisplayItem>& out) {
    switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::TextBox: DrawText(control, control.Text(), box, shaper, out); break;
    case ControlKind::CheckBox: DrawCheckBox(control, box, shaper, out); break;
    case ControlKind::Picture: DrawPicture(control, box, out); break;
    case ControlKind::Line:
        out.emplace_back(LineItem{control.X1(), control.Y1() + shift, control.X2(), control.Y2() + shift,
                                  control.LineWeight(), control.LineColor()});
        break;
    case ControlKind::Rectangle:
        out.emplace_back(RectangleItem{box, control.LineWeight(), control.LineColor(), control.BackColor()});
        break;
    case ControlKind::PageBreak:
    case ControlKind::SubReport:
    case ControlKind::DataControl: break;
    }
}

}  // namespace orlan::report
