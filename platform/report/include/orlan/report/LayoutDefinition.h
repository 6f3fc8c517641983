#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orlan/report/Units.h"

namespace orlan::report {

enum class ControlKind { Label, TextBox, CheckBox, Picture, Line, Rectangle, PageBreak, SubReport, DataControl };

enum class SummaryKind { None, Sum, RunningSum };

enum class PictureSizing { Zoom, Stretch, Clip };

// A control as the layout file designs it. Which members mean anything
// depends on the kind; the loader refuses attributes a kind does not have.
struct ControlDefinition {
    ControlKind kind = ControlKind::Label;
    std::string name;
    int line = 0;  // where the file defines it, for messages

    Twips left = 0, top = 0, width = 0, height = 0;
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines
    bool visible = true;

    // Labels, text boxes and check boxes.
    std::string caption;       // label and check box text; a text box's first text
    std::string dataField;     // text box and check box
    std::string outputFormat;  // text box
    Alignment alignment = Alignment::Left;
    std::optional<Font> font;  // the report's font when not given
    Color foreColor = Color::Black();
    std::optional<Color> backColor;  // transparent when not given
    bool canGrow = false;

    // Text boxes summing their field over a group (a group header's name),
    // or over the whole run when no group is named.
    SummaryKind summary = SummaryKind::None;
    std::string summaryGroup;

    // Lines and rectangles.
    Twips lineWeight = 15;  // twips; one screen pixel
    Color lineColor = Color::Black();

    PictureSizing sizing = PictureSizing::Zoom;

    bool enabled = true;  // page breaks

    // Data controls.
    std::string connectionString;
    std::string source;
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class NewPage { None = 0, Before = 1, After = 2, BeforeAfter = 3 };

struct SectionDefinition {
    SectionKind kind = SectionKind::Detail;
    std::string name;
    int line = 0;
    Twips height = 0;
    bool visible = true;
    bool canGrow = true;
    NewPage newPage = NewPage::None;
    // Group headers: the field whose change starts a new group (none: the
    // group breaks with its enclosing group), and whether the header
    // prints again at the top of each further page of its group.
    std::string groupBy;
    bool repeat = false;
    std::vector<ControlDefinition> controls;
};

// A whole layout: report settings and sections in file order. Group
// headers pair with group footers from the inside out, as they nest.
struct LayoutDefinition {
    std::string name;
    std::string fileName;
    std::string paper;  // empty: the installation's paper
    std::optional<Twips> paperWidth, paperHeight;
    Orientation orientation = Orientation::Portrait;
    std::optional<Twips> printWidth;  // the paper's width inside the margins when not given
    Twips marginLeft = 1440, marginRight = 1440, marginTop = 1440, marginBottom = 1440;
    Font font;
    std::string dataControl;  // the data control the report reads, when it has more than one
    std::vector<SectionDefinition> sections;
};

}  // namespace orlan::report
