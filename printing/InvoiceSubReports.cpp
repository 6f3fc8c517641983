#include "PrintLayouts/InvoiceSubReports.h"

#include "OrlanShared/modStringHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "PrintLayouts/modLoadFormReport.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

using namespace orlan::report;

constexpr const char* kPortraitInvoice = "rptPrintGSTInvoicePortrait";
constexpr Color kHeadingGrey{0x333333};
constexpr Twips kPortraitRightEdge = 4241.16;

Font EightPoint(const char* name = "Arial", bool bold = false) {
    Font font;
    font.name = name;
    font.size = 8;
    font.bold = bold;
    return font;
}

ControlDefinition Text(ControlKind kind, const char* name, Twips left, Twips top, Twips width, Twips height) {
    ControlDefinition control;
    control.kind = kind;
    control.name = name;
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    control.font = EightPoint();
    control.backColor = Color::White();
    return control;
}

ControlDefinition Heading(const char* name, const char* caption, Twips left, Twips width, bool right = false) {
    ControlDefinition label = Text(ControlKind::Label, name, left, 15, width, 345);
    label.caption = caption;
    label.font = EightPoint("Arial", true);
    label.foreColor = kHeadingGrey;
    if (right) label.alignment = Alignment::Right;
    return label;
}

ControlDefinition Field(const char* name, const char* column, Twips left, Twips width, Twips height,
                        const char* fontName = "Arial") {
    ControlDefinition field = Text(ControlKind::TextBox, name, left, 0, width, height);
    field.dataField = column;
    field.font = EightPoint(fontName);
    return field;
}

ControlDefinition Line(const char* name, Twips x1, Twips y1, Twips x2, Twips y2) {
    ControlDefinition line;
    line.kind = ControlKind::Line;
    line.name = name;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

ControlDefinition Data(Twips left, Twips width) {
    ControlDefinition data;
    data.kind = ControlKind::DataControl;
    data.name = "adodcData";
    data.left = left;
    data.width = width;
    data.height = 283;
    data.visible = false;
    return data;
}

SectionDefinition Section(SectionKind kind, const char* name, Twips height) {
    SectionDefinition section;
    section.kind = kind;
    section.name = name;
    section.height = height;
    return section;
}

std::shared_ptr<const LayoutDefinition> TotalSubLayout() {
    static const auto layout = [] {
        auto definition = std::make_shared<LayoutDefinition>();
        definition->name = "rptPrintGSTInvoiceTotalSub";
        definition->printWidth = 11925;
        SectionDefinition header = Section(SectionKind::ReportHeader, "ReportHeader", 375);
        header.controls = {Heading("lblRate", "Rate", 50, 450), Heading("lblDescription", "Description", 550, 1650),
                           Heading("lblAmount", "Amount", 2250, 1275, true), Heading("lblTax", "Tax", 3625, 1075, true),
                           Line("Line105", 0, 0, 4772, 0), Line("Line106", 4772, 0, 4772, 369),
                           Line("Line113", 0, 0, 0, 369)};
        SectionDefinition detail = Section(SectionKind::Detail, "Detail", 300);
        ControlDefinition rate = Field("TaxRate", "tcdeTaxRate", 50, 441, 240);
        rate.outputFormat = "Fixed";
        ControlDefinition amount = Field("InvoiceAmount", "InvoiceAmount", 2250, 1325, 240);
        amount.outputFormat = "$#,##0.00;($#,##0.00)";
        amount.alignment = Alignment::Right;
        amount.visible = false;
        ControlDefinition tax = Field("TaxAmount", "TaxAmount", 3625, 1125, 240);
        tax.outputFormat = amount.outputFormat;
        tax.alignment = Alignment::Right;
        tax.visible = false;
        ControlDefinition amountLabel = Text(ControlKind::Label, "lblInvoiceAmount", 2250, 0, 1325, 240);
        amountLabel.alignment = Alignment::Right;
        ControlDefinition taxLabel = Text(ControlKind::Label, "lblTaxAmount", 3625, 0, 1125, 240);
        taxLabel.alignment = Alignment::Right;
        detail.controls = {rate, Field("Description", "tcdeDescription", 550, 1656, 240), amount, tax,
                           Line("Line107", 4772, 0, 4772, 285), Line("Line110", 0, 285, 4772, 285),
                           Line("Line112", 0, 0, 0, 285), amountLabel, taxLabel, Data(4819, 425)};
        definition->sections = {header, detail, Section(SectionKind::ReportFooter, "ReportFooter", 0)};
        return definition;
    }();
    return layout;
}

std::shared_ptr<const LayoutDefinition> UDTLayout() {
    static const auto layout = [] {
        auto definition = std::make_shared<LayoutDefinition>();
        definition->name = "rptPrintGSTInvoiceUDT";
        definition->printWidth = 11339;
        SectionDefinition detail = Section(SectionKind::Detail, "Detail", 285);
        ControlDefinition text = Field("dudtUDTText", "dudtUDTText", 61, 4320, 288, "Arial Unicode MS");
        detail.controls = {text, Data(4535, 284)};
        definition->sections = {detail};
        return definition;
    }();
    return layout;
}

std::shared_ptr<const LayoutDefinition> UDTAttachmentLayout() {
    static const auto layout = [] {
        auto definition = std::make_shared<LayoutDefinition>();
        definition->name = "rptPrintGSTInvoiceUDTAttachment";
        definition->printWidth = 14751;
        SectionDefinition header = Section(SectionKind::GroupHeader, "UDTIDHeader", 0);
        header.groupBy = "dnutUDTID";
        SectionDefinition detail = Section(SectionKind::Detail, "Detail", 333);
        ControlDefinition text = Field("dudtUDTText", "dudtUDTText", 60, 14685, 285, "Arial Unicode MS");
        text.top = 45;
        detail.controls = {text, Data(4252, 283)};
        definition->sections = {header, detail, Section(SectionKind::GroupFooter, "hiddenGroup5footer", 1)};
        return definition;
    }();
    return layout;
}

bool InPortraitInvoice(const ActiveReport& report) {
    return report.ParentReport() && report.ParentReport()->Name() == kPortraitInvoice;
}

void ReportEvent(const char* point, const char* text, long number, const std::string& description) {
    State().gstrReportErrorPoint = point;
    State().gstrReportErrorMessage = std::string(point) + text + orlan::vbCrLf + description;
    modError::HandleReportError(1, number, State().gstrReportErrorMessage, {messages::kOutputReportDetail});
}

void Place(Control& control, Twips left, Twips width) {
    control.SetLeft(left);
    control.SetWidth(width);
}

}  // namespace

rptPrintGSTInvoiceTotalSub::rptPrintGSTInvoiceTotalSub() : ActiveReport(TotalSubLayout()) {
    Sections("ReportHeader").Format = [this] { ReportHeaderFormat(); };
    Sections("Detail").Format = [this] { DetailFormat(); };
}

void rptPrintGSTInvoiceTotalSub::ReportStart() {
    modLoadFormReport::SubReportLoad("CUSRP030", *this);
    if (!InPortraitInvoice(*this)) return;
    GSTInvoiceParent& parent = Parent<GSTInvoiceParent>();
    if (parent.pbooSubformShrunkAlready) return;
    Controls("lblDescription").SetWidth(1530.9);
    Controls("Description").SetWidth(1530.9);
    Place(Controls("lblAmount"), 2126.25, 1077.3);
    Place(Controls("InvoiceAmount"), 2126.25, 1134);
    Place(Controls("lblInvoiceAmount"), 2126.25, 1134);
    Place(Controls("lblTax"), 3288.6, 907.2);
    Place(Controls("TaxAmount"), 3288.6, 963.9);
    Place(Controls("lblTaxAmount"), 3288.6, 963.9);
    for (const char* name : {"Line105", "Line110"}) {
        Control& line = Controls(name);
        line.SetLine(line.X1(), line.Y1(), kPortraitRightEdge, line.Y2());
    }
    for (const char* name : {"Line106", "Line107"}) {
        Control& line = Controls(name);
        line.SetLine(kPortraitRightEdge, line.Y1(), kPortraitRightEdge, line.Y2());
    }
    parent.pbooSubformShrunkAlready = true;
}

void rptPrintGSTInvoiceTotalSub::ReportHeaderFormat() {
    try {
        const std::string& format = Parent<GSTInvoiceParent>().pstrREPORTCurrencyFormat;
        Controls("InvoiceAmount").SetOutputFormat(format);
        Controls("TaxAmount").SetOutputFormat(format);
    } catch (...) {
        modError::ReportCurrent("CUSRP030-RHF1", ":- Error Processing Report Header Format.");
    }
}

void rptPrintGSTInvoiceTotalSub::DetailFormat() {
    try {
        GSTInvoiceParent& parent = Parent<GSTInvoiceParent>();
        orlan::data::Recordset& rows = DataSource().Recordset();
        using OrlanShared::modStringHandler::NzDouble;
        Controls("lblInvoiceAmount")
            .SetCaption(parent.pFormat_CurrencyControl(true, NzDouble(rows.Fields("InvoiceAmount").Value())));
        Controls("lblTaxAmount")
            .SetCaption(parent.pFormat_CurrencyControl(true, NzDouble(rows.Fields("TaxAmount").Value())));
    } catch (...) {
        modError::ReportCurrent("CUSRP030-DF01", ":- Error Processing Detail Format.");
    }
}

void rptPrintGSTInvoiceTotalSub::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportEvent("CUSRP030-001", ":- Error showing GST Invoice (Totals) subreport.", number, description);
    cancelDisplay = true;
}

rptPrintGSTInvoiceUDT::rptPrintGSTInvoiceUDT() : ActiveReport(UDTLayout()) {}

void rptPrintGSTInvoiceUDT::ReportStart() {
    modLoadFormReport::SubReportLoad("CUSRP047", *this);
    if (InPortraitInvoice(*this)) Controls("dudtUDTText").SetWidth(3921);
}

void rptPrintGSTInvoiceUDT::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportEvent("CUSRP047-001", ":- Error showing GST Invoice (UDT) subreport.", number, description);
    cancelDisplay = true;
}

rptPrintGSTInvoiceUDTAttachment::rptPrintGSTInvoiceUDTAttachment() : ActiveReport(UDTAttachmentLayout()) {
    Sections("Detail").BeforePrint = [this] { booPrintingUDTAttachments = true; };
}

void rptPrintGSTInvoiceUDTAttachment::ReportStart() {
    modLoadFormReport::SubReportLoad("CUSRP048", *this);
    if (InPortraitInvoice(*this)) Controls("dudtUDTText").SetWidth(10300);
    booPrintingUDTAttachments = false;
}

void rptPrintGSTInvoiceUDTAttachment::Error(long number, const std::string& description, bool& cancelDisplay) {
    ReportEvent("CUSRP048-001", ":- Error showing GST Invoice (UDT Attachments) subreport.", number, description);
    cancelDisplay = true;
}

}  // namespace PrintLayouts
