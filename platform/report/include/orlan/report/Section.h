#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/report/Control.h"
#include "orlan/report/LayoutDefinition.h"

namespace orlan::report {

// A band of the layout with its controls. The layout class sets the event
// handlers: Format when the engine lays the section out (once for each
// time it prints; a section a handler hides there takes no space),
// BeforePrint just before it is placed on its page and AfterPrint once it
// is.
class Section {
public:
    Section(const SectionDefinition& design, const Font& reportFont);
    ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    const std::string& Name() const { return name_; }
    SectionKind Kind() const { return kind_; }
    Twips Height() const { return height_; }
    void SetHeight(Twips height) { height_ = height; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool CanGrow() const { return canGrow_; }
    void SetCanGrow(bool value) { canGrow_ = value; }
    // Whether a page break comes before, after or on both sides.
    report::NewPage NewPage() const { return newPage_; }
    void SetNewPage(report::NewPage value) { newPage_ = value; }
    // Group headers.
    const std::string& GroupBy() const { return groupBy_; }
    bool Repeat() const { return repeat_; }
    void SetRepeat(bool value) { repeat_ = value; }

    // A control of this section by name; error 9 when there is none.
    Control& Controls(std::string_view name);
    Control* FindControl(std::string_view name);
    const std::vector<std::unique_ptr<Control>>& AllControls() const { return controls_; }

    std::function<void()> Format;
    std::function<void()> BeforePrint;
    std::function<void()> AfterPrint;

private:
    std::string name_;
    SectionKind kind_;
    Twips height_;
    bool visible_;
    bool canGrow_;
    report::NewPage newPage_;
    std::string groupBy_;
    bool repeat_;
    std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace orlan::report
