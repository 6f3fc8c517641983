/*
 * Builds a layout with one text box for each format under test, runs SetControlFormats over it and
 * compares the formats that the controls end up with. Certain date and currency formats of the
 * design give way to those of the environment, while others stay as designed.
 */
#include "PrintFixture.h"
#include "PrintLayouts/modControlPanel.h"
#include "orlan/report/ActiveReport.h"

namespace PrintLayouts {
namespace {

using namespace orlan::report;

std::shared_ptr<LayoutDefinition> LayoutWithFormats(const std::vector<std::string>& formats) {
    auto layout = std::make_shared<LayoutDefinition>();
    layout->name = "rptFormats";
    SectionDefinition detail;
    detail.name = "Detail";
    detail.height = 300;
    int n = 0;
    for (const std::string& format : formats) {
        ControlDefinition field;
        field.kind = ControlKind::TextBox;
        // Numbered from 0 in the order of the formats, so fld3 belongs to case 3 when the results
        // are read back.
        field.name = "fld" + std::to_string(n++);
        field.outputFormat = format;
        field.width = 1000;
        field.height = 200;
        detail.controls.push_back(field);
    }
    // The caption looks like a currency format but is plain text, so it must come through
    // unchanged.
    ControlDefinition label;
    label.kind = ControlKind::Label;
    label.name = "lblKept";
    label.caption = "$#,##0";
    detail.controls.push_back(label);
    layout->sections.push_back(detail);
    return layout;
}

using ControlFormatTest = PrintTest;

TEST_F(ControlFormatTest, DateAndCurrencyRules) {
    Env().strOrlanDateEntryFormat = "yyyy-mm-dd";
    Env().strOrlanCurrencyFormat = "#,##0.00 kr";
    Env().strOrlanCurrencyFormatWholeDollar = "#,##0 kr";
    // Matching is strict: Currency is replaced but currency is not, and dd/mm/yyyy is replaced but
    // d/m/yy is not. $#,##0 takes the whole-dollar format, and the dollar format with decimals
    // takes the full one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dd/mm/yyyy", "yyyy-mm-dd"},
        {"dd\\/mm\\/yyyy", "yyyy-mm-dd"},
        {"d/m/yy", "d/m/yy"},
        {"\"Currency\"", "#,##0.00 kr"},
        {"Currency", "#,##0.00 kr"},
        {"currency", "currency"},
        {"$#,##0", "#,##0 kr"},
        {"$#,##0.00;($#,##0.00)", "#,##0.00 kr"},
        {"#,##0.00", "#,##0.00"},
        {"", ""},
    };
    std::vector<std::string> designed;
    for (const auto& c : cases) designed.push_back(c.first);
    ActiveReport layout(LayoutWithFormats(designed));
    modControlPanel::SetControlFormats(layout);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(layout.Controls("fld" + std::to_string(i)).OutputFormat(), cases[i].second) << cases[i].first;
    EXPECT_EQ(layout.Controls("lblKept").Caption(), "$#,##0");
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace PrintLayouts
