#pragma once

#include <memory>
#include <string>

namespace orlan::report {
class PageCollection;
class Viewer;
struct ViewerTool;
}  // namespace orlan::report

namespace PrintLayouts {

// The preview window: the document's pages, the export tools and a close tool.
class frmViewer {
public:
    frmViewer();
    ~frmViewer();
    frmViewer(const frmViewer&) = delete;
    frmViewer& operator=(const frmViewer&) = delete;

    // Shows the pages modally; True when shown and closed without a viewer error.
    bool LoadForm(const std::string& reportName, const orlan::report::PageCollection& pages);

private:
    void SetupToolbars();
    void AddToolbarButton(const std::string& caption, const std::string& tooltip, bool pictureTool,
                          const std::string& pictureFile);
    void ToolClick(orlan::report::ViewerTool& tool);
    void ViewerError(long number, const std::string& description, bool& cancelDisplay);

    std::unique_ptr<orlan::report::Viewer> viewer_;
    std::string reportName_;
    bool viewerError_ = false;
};

}  // namespace PrintLayouts
