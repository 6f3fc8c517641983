#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orlan/report/PageCollection.h"
#include "orlan/report/Picture.h"

namespace orlan::report {

// A tool of the viewer's toolbar: the viewer's own, or one a caller added.
struct ViewerTool {
    std::string caption;
    std::string tooltip;
    int style = 0;  // 0: shows its picture; 1: shows its caption
    std::shared_ptr<const Picture> picture;
    bool visible = true;
    bool builtIn = false;
};

// A preview window's model: the pages it shows, a caption and icon, a
// toolbar, and the events a caller handles. ShowModal returns once the
// viewer is closed, by Close (from a handler) or by the user.
class Viewer {
public:
    // The viewer's own tools, in order: the first two, "Table of Contents"
    // and "Print", are the ones a caller usually switches off.
    static const std::vector<std::string>& BuiltInTools();

    Viewer();
    virtual ~Viewer();

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    // The help file and topic the window offers.
    const std::string& HelpFile() const { return helpFile_; }
    long HelpContextID() const { return helpContext_; }
    void SetHelp(std::string file, long context) {
        helpFile_ = std::move(file);
        helpContext_ = context;
    }
    // Reads the window's icon (Picture::Load: errors 53 and 481).
    void LoadIcon(const std::filesystem::path& file);
    const std::shared_ptr<const Picture>& Icon() const { return icon_; }

    PageCollection& Pages() { return pages_; }
    std::vector<ViewerTool>& Tools() { return tools_; }
    ViewerTool& AddTool(const std::string& caption);

    // Raised for every tool clicked; the viewer then does what its own
    // tools do (Print prints the pages).
    std::function<void(ViewerTool& tool)> ToolClick;
    // Raised when showing fails; unless the handler sets cancelDisplay the
    // viewer shows the error itself. The viewer closes.
    std::function<void(long number, const std::string& description, bool& cancelDisplay)> Error;

    void ShowModal();
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }

protected:
    // Shows the pages until the viewer closes.
    virtual void RunModal() = 0;
    void Click(ViewerTool& tool);
    void RaiseError(long number, const std::string& description);

private:
    std::string caption_;
    std::string helpFile_;
    long helpContext_ = 0;
    std::shared_ptr<const Picture> icon_;
    PageCollection pages_;
    std::vector<ViewerTool> tools_;
    bool open_ = false;
};

// Where previews go when nobody watches: each page as PNG into a new
// folder under the preview folder (ReportPreviewFolder); a message says
// where, and the viewer closes.
class HeadlessViewer : public Viewer {
public:
    const std::filesystem::path& WrittenTo() const { return writtenTo_; }

protected:
    void RunModal() override;

private:
    std::filesystem::path writtenTo_;
};

// Makes the viewers of the process; nullptr puts back the headless one.
using ViewerFactory = std::function<std::unique_ptr<Viewer>()>;
void SetViewerFactory(ViewerFactory factory);
std::unique_ptr<Viewer> CreateViewer();

class ScopedViewerFactory {
public:
    explicit ScopedViewerFactory(ViewerFactory factory);
    ~ScopedViewerFactory();
    ScopedViewerFactory(const ScopedViewerFactory&) = delete;
    ScopedViewerFactory& operator=(const ScopedViewerFactory&) = delete;

private:
    ViewerFactory previous_;
};

}  // namespace orlan::report
