// Reads layout files: strict, so that a misspelt attribute or a section in
// the wrong place is refused with its line instead of printing wrongly.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "orlan/report/LayoutFile.h"
#include "orlan/report/PageSettings.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

// Line numbers from the offsets pugixml reports.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') newlines_.push_back(static_cast<std::ptrdiff_t>(i));
    }
    int LineOf(std::ptrdiff_t offset) const {
        return 1 + static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) - newlines_.begin());
    }

private:
    std::vector<std::ptrdiff_t> newlines_;
};

struct Source {
    std::string fileName;
    LineIndex lines;
};

[[noreturn]] void Fail(const Source& source, int line, const std::string& problem) {
    throw LayoutFileError(source.fileName, line, problem);
}

// The attributes of one element: each is read at most once, and whatever
// was not read at the end is an attribute the element does not have.
class Attributes {
public:
    Attributes(pugi::xml_node node, const Source& source)
        : node_(node), source_(source), line_(source.lines.LineOf(node.offset_debug())) {}

    int Line() const { return line_; }
    [[noreturn]] void Fail(const std::string& problem) const { report::Fail(source_, line_, problem); }

    std::optional<std::string> Text(const char* name) {
        read_.insert(name);
        const pugi::xml_attribute attribute = node_.attribute(name);
        if (!attribute) return std::nullopt;
        return std::string(attribute.value());
    }

    std::string RequiredName(const char* name) {
        std::optional<std::string> text = Text(name);
        if (!text || text->empty()) Fail(std::string("<") + node_.name() + "> needs a " + name);
        const bool plain = std::all_of(text->begin(), text->end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_';
        });
        if (!plain) Fail("the name '" + *text + "' may hold only letters, digits and '_'");
        return *text;
    }

    std::optional<double> Number(const char* name, bool mayBeNegative = true) {
        const std::optional<std::string> text = Text(name);
        if (!text) return std::nullopt;
        double value = 0;
        const char* end = text->data() + text->size();
        const auto [stop, error] = std::from_chars(text->data(), end, value);
        if (text->empty() || error != std::errc() || stop != end || !std::isfinite(value))
            Fail(std::string(name) + " '" + *text + "' is not a number");
        if (!mayBeNegative && value < 0) Fail(std::string(name) + " may not be negative");
        return value;
    }

    void Read(const char* name, double& target, bool mayBeNegative = true) {
        if (std::optional<double> value = Number(name, mayBeNegative)) target = *value;
    }

    std::optional<bool> Boolean(const char* name) {
        const std::optional<std::string> text = Text(name);
        if (!text) return std::nullopt;
        if (*text == "true") return true;
        if (*text == "false") return false;
        Fail(std::string(name) + " must be true or false, not '" + *text + "'");
    }

    void Read(const char* name, bool& target) {
        if (std::optional<bool> value = Boolean(name)) target = *value;
    }

    std::optional<Color> Colour(const char* name) {
        const std::optional<std::string> text = Text(name);
        if (!text) return std::nullopt;
        std::uint32_t rgb = 0;
        const char* end = text->data() + text->size();
        const bool shaped = text->size() == 7 && (*text)[0] == '#';
        const auto [stop, error] = shaped ? std::from_chars(text->data() + 1, end, rgb, 16)
                                          : std::from_chars_result{text->data(), std::errc::invalid_argument};
        if (!shaped || error != std::errc() || stop != end)
            Fail(std::string(name) + " '" + *text + "' is not a colour of the form #RRGGBB");
        return Color{rgb};
    }

    template <typename E>
    std::optional<E> Choice(const char* name, std::initializer_list<std::pair<const char*, E>> choices) {
        const std::optional<std::string> text = Text(name);
        if (!text) return std::nullopt;
        std::string allowed;
        for (const auto& [word, value] : choices) {
            if (*text == word) return value;
            allowed += allowed.empty() ? word : std::string(", ") + word;
        }
        Fail(std::string(name) + " '" + *text + "' is none of " + allowed);
    }

    // Refuses any attribute that was not read.
    void Finish() const {
        for (const pugi::xml_attribute attribute : node_.attributes())
            if (!read_.contains(attribute.name()))
                Fail(std::string("<") + node_.name() + "> has no attribute '" + attribute.name() + "'");
    }

private:
    pugi::xml_node node_;
    const Source& source_;
    int line_;
    std::set<std::string, std::less<>> read_;
};

void RefuseText(pugi::xml_node node, const Source& source) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element || child.type() == pugi::node_comment) continue;
        const std::string_view value = child.value();
        if (value.find_first_not_of(" \t\r\n") != std::string_view::npos)
            Fail(source, source.lines.LineOf(child.offset_debug()), std::string("<") + node.name() + "> holds text");
    }
}

const std::map<std::string, ControlKind, std::less<>>& ControlElements() {
    static const std::map<std::string, ControlKind, std::less<>> elements = {
        {"label", ControlKind::Label},         {"textBox", ControlKind::TextBox},
        {"checkBox", ControlKind::CheckBox},   {"picture", ControlKind::Picture},
        {"line", ControlKind::Line},           {"rectangle", ControlKind::Rectangle},
        {"pageBreak", ControlKind::PageBreak}, {"subReport", ControlKind::SubReport},
        {"dataControl", ControlKind::DataControl},
    };
    return elements;
}

void ReadFont(Attributes& a, const Font& reportFont, std::optional<Font>& target) {
    Font font = reportFont;
    bool given = false;
    if (std::optional<std::string> name = a.Text("fontName")) {
        if (name->empty()) a.Fail("fontName may not be empty");
        font.name = *name;
        given = true;
    }
    if (std::optional<double> size = a.Number("fontSize", false)) {
        if (*size <= 0) a.Fail("fontSize must be above 0");
        font.size = *size;
        given = true;
    }
    for (auto [name, flag] : {std::pair{"bold", &font.bold}, std::pair{"italic", &font.italic},
                              std::pair{"underline", &font.underline}, std::pair{"strikeout", &font.strikeout}}) {
        if (std::optional<bool> value = a.Boolean(name)) {
            *flag = *value;
            given = true;
        }
    }
    if (given) target = font;
}

void ReadTextLook(Attributes& a, const Font& reportFont, ControlDefinition& c) {
    if (std::optional<Alignment> alignment = a.Choice<Alignment>(
            "align", {{"left", Alignment::Left}, {"center", Alignment::Center}, {"right", Alignment::Right}}))
        c.alignment = *alignment;
    ReadFont(a, reportFont, c.font);
    if (std::optional<Color> color = a.Colour("foreColor")) c.foreColor = *color;
    c.backColor = a.Colour("backColor");
}

ControlDefinition ReadControl(pugi::xml_node node, ControlKind kind, const Source& source, const Font& reportFont) {
    Attributes a(node, source);
    ControlDefinition c;
    c.kind = kind;
    c.line = a.Line();
    c.name = a.RequiredName("name");
    a.Read("visible", c.visible);
    if (kind == ControlKind::Line) {
        a.Read("x1", c.x1);
        a.Read("y1", c.y1);
        a.Read("x2", c.x2);
        a.Read("y2", c.y2);
    } else {
        a.Read("left", c.left);
        a.Read("top", c.top);
        a.Read("width", c.width, false);
        a.Read("height", c.height, false);
    }

    switch (kind) {
    case ControlKind::Label:
        c.caption = a.Text("caption").value_or("");
        ReadTextLook(a, reportFont, c);
        a.Read("canGrow", c.canGrow);
        break;
    case ControlKind::TextBox:
        c.caption = a.Text("text").value_or("");
        c.dataField = a.Text("field").value_or("");
        c.outputFormat = a.Text("format").value_or("");
        ReadTextLook(a, reportFont, c);
        a.Read("canGrow", c.canGrow);
        if (std::optional<SummaryKind> summary = a.Choice<SummaryKind>(
                "summary", {{"none", SummaryKind::None}, {"sum", SummaryKind::Sum}, {"runningSum", SummaryKind::RunningSum}}))
            c.summary = *summary;
        c.summaryGroup = a.Text("summaryGroup").value_or("");
        if (c.summary != SummaryKind::None && c.dataField.empty()) a.Fail("a summary needs the field it sums");
        if (c.summary == SummaryKind::None && !c.summaryGroup.empty()) a.Fail("summaryGroup needs a summary");
        break;
    case ControlKind::CheckBox:
        c.caption = a.Text("caption").value_or("");
        c.dataField = a.Text("field").value_or("");
        ReadTextLook(a, reportFont, c);
        break;
    case ControlKind::Picture:
        if (std::optional<PictureSizing> sizing = a.Choice<PictureSizing>(
                "sizing", {{"zoom", PictureSizing::Zoom}, {"stretch", PictureSizing::Stretch}, {"clip", PictureSizing::Clip}}))
            c.sizing = *sizing;
        break;
    case ControlKind::Line:
    case ControlKind::Rectangle:
        a.Read("lineWeight", c.lineWeight, false);
        if (std::optional<Color> color = a.Colour("lineColor")) c.lineColor = *color;
        if (kind == ControlKind::Rectangle) c.backColor = a.Colour("backColor");
        break;
    case ControlKind::PageBreak:
        a.Read("enabled", c.enabled);
        break;
    case ControlKind::SubReport:
        break;
    case ControlKind::DataControl:
        c.connectionString = a.Text("connection").value_or("");
        c.source = a.Text("source").value_or("");
        break;
    }
    a.Finish();
    RefuseText(node, source);
    if (node.first_child().type() == pugi::node_element)
        Fail(source, c.line, "<" + std::string(node.name()) + "> holds no elements");
    return c;
}

// The order sections must come in; group headers and footers may repeat.
int Rank(SectionKind kind) {
    switch (kind) {
    case SectionKind::ReportHeader: return 0;
    case SectionKind::PageHeader: return 1;
    case SectionKind::GroupHeader: return 2;
    case SectionKind::Detail: return 3;
    case SectionKind::GroupFooter: return 4;
    case SectionKind::PageFooter: return 5;
    case SectionKind::ReportFooter: return 6;
    }
    return 0;
}

SectionDefinition ReadSection(pugi::xml_node node, const Source& source, const Font& reportFont) {
    Attributes a(node, source);
    SectionDefinition s;
    s.line = a.Line();
    const std::optional<SectionKind> kind = a.Choice<SectionKind>(
        "kind", {{"reportHeader", SectionKind::ReportHeader}, {"pageHeader", SectionKind::PageHeader},
                 {"groupHeader", SectionKind::GroupHeader},   {"detail", SectionKind::Detail},
                 {"groupFooter", SectionKind::GroupFooter},   {"pageFooter", SectionKind::PageFooter},
                 {"reportFooter", SectionKind::ReportFooter}});
    if (!kind) a.Fail("<section> needs a kind");
    s.kind = *kind;
    s.name = a.RequiredName("name");
    a.Read("height", s.height, false);
    a.Read("visible", s.visible);
    a.Read("canGrow", s.canGrow);
    if (std::optional<NewPage> newPage = a.Choice<NewPage>(
            "newPage", {{"none", NewPage::None}, {"before", NewPage::Before}, {"after", NewPage::After},
                        {"beforeAfter", NewPage::BeforeAfter}}))
        s.newPage = *newPage;
    if (s.kind == SectionKind::GroupHeader) {
        s.groupBy = a.Text("groupBy").value_or("");
        a.Read("repeat", s.repeat);
    }
    a.Finish();
    RefuseText(node, source);

    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto found = ControlElements().find(std::string_view(child.name()));
        if (found == ControlElements().end())
            Fail(source, source.lines.LineOf(child.offset_debug()), "unknown control <" + std::string(child.name()) + ">");
        s.controls.push_back(ReadControl(child, found->second, source, reportFont));
    }
    return s;
}

void ReadReportSettings(Attributes& a, LayoutDefinition& layout) {
    layout.name = a.RequiredName("name");
    layout.paper = a.Text("paper").value_or("");
    if (!layout.paper.empty() && !PaperSize(layout.paper)) a.Fail("paper '" + layout.paper + "' is none of A3, A4, A5, Letter, Legal");
    layout.paperWidth = a.Number("paperWidth", false);
    layout.paperHeight = a.Number("paperHeight", false);
    if (layout.paperWidth.has_value() != layout.paperHeight.has_value())
        a.Fail("paperWidth and paperHeight go together");
    if (layout.paperWidth && !layout.paper.empty()) a.Fail("a layout names its paper or gives its size, not both");
    if (std::optional<Orientation> orientation = a.Choice<Orientation>(
            "orientation", {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}}))
        layout.orientation = *orientation;
    layout.printWidth = a.Number("printWidth", false);
    a.Read("marginLeft", layout.marginLeft, false);
    a.Read("marginRight", layout.marginRight, false);
    a.Read("marginTop", layout.marginTop, false);
    a.Read("marginBottom", layout.marginBottom, false);
    if (std::optional<std::string> name = a.Text("fontName")) {
        if (name->empty()) a.Fail("fontName may not be empty");
        layout.font.name = *name;
    }
    if (std::optional<double> size = a.Number("fontSize", false)) {
        if (*size <= 0) a.Fail("fontSize must be above 0");
        layout.font.size = *size;
    }
    layout.dataControl = a.Text("dataControl").value_or("");
    a.Finish();
}

void CheckSectionOrder(const LayoutDefinition& layout, const Source& source, int reportLine) {
    int previousRank = -1;
    int headers = 0, footers = 0;
    bool detail = false;
    for (const SectionDefinition& s : layout.sections) {
        const int rank = Rank(s.kind);
        const bool repeatable = s.kind == SectionKind::GroupHeader || s.kind == SectionKind::GroupFooter;
        if (rank < previousRank || (rank == previousRank && !repeatable))
            Fail(source, s.line, "section '" + s.name + "' is out of place: the order is report header, page header, "
                                 "group headers, detail, group footers, page footer, report footer");
        previousRank = rank;
        headers += s.kind == SectionKind::GroupHeader;
        footers += s.kind == SectionKind::GroupFooter;
        detail = detail || s.kind == SectionKind::Detail;
    }
    if (!detail) Fail(source, reportLine, "the layout has no detail section");
    if (headers != footers)
        Fail(source, reportLine, "the layout has " + std::to_string(headers) + " group headers and " +
                                     std::to_string(footers) + " group footers; each header needs its footer");
}

void CheckNames(const LayoutDefinition& layout, const Source& source, int reportLine) {
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> groups;
    std::vector<const ControlDefinition*> dataControls;
    auto claim = [&](const std::string& name, int line) {
        if (!names.insert(name).second) Fail(source, line, "the name '" + name + "' is used twice");
    };
    for (const SectionDefinition& s : layout.sections) {
        claim(s.name, s.line);
        if (s.kind == SectionKind::GroupHeader) groups.insert(s.name);
        for (const ControlDefinition& c : s.controls) {
            claim(c.name, c.line);
            if (c.kind == ControlKind::DataControl) dataControls.push_back(&c);
        }
    }
    for (const SectionDefinition& s : layout.sections)
        for (const ControlDefinition& c : s.controls)
            if (!c.summaryGroup.empty() && !groups.contains(c.summaryGroup))
                Fail(source, c.line, "summaryGroup '" + c.summaryGroup + "' is no group header of the layout");
    if (!layout.dataControl.empty()) {
        const bool known = std::any_of(dataControls.begin(), dataControls.end(),
                                       [&](const ControlDefinition* c) { return c->name == layout.dataControl; });
        if (!known) Fail(source, reportLine, "dataControl '" + layout.dataControl + "' is no data control of the layout");
    } else if (dataControls.size() > 1) {
        Fail(source, reportLine, "the layout has several data controls: dataControl must name the one it reads");
    }
}

}  // namespace

LayoutDefinition ParseLayout(std::string_view text, std::string_view fileName) {
    const Source source{std::string(fileName), LineIndex(text)};
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) Fail(source, source.lines.LineOf(parsed.offset), std::string("not well-formed XML: ") + parsed.description());

    const pugi::xml_node root = document.document_element();
    const int rootLine = source.lines.LineOf(root.offset_debug());
    if (std::string_view(root.name()) != "report") Fail(source, rootLine, "the root element must be <report>");

    LayoutDefinition layout;
    layout.fileName = source.fileName;
    Attributes settings(root, source);
    ReadReportSettings(settings, layout);
    RefuseText(root, source);
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "section")
            Fail(source, source.lines.LineOf(child.offset_debug()),
                 "<report> holds only <section> elements, not <" + std::string(child.name()) + ">");
        layout.sections.push_back(ReadSection(child, source, layout.font));
    }
    CheckSectionOrder(layout, source, rootLine);
    CheckNames(layout, source, rootLine);
    return layout;
}

}  // namespace orlan::report
