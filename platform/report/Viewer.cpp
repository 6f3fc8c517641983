#include "orlan/report/Viewer.h"

#include <mutex>

#include "orlan/report/Printer.h"
#include "orlan/ui/MsgBox.h"

namespace orlan::report {
namespace {

std::mutex factoryMutex;
ViewerFactory& InstalledFactory() {
    static ViewerFactory factory;
    return factory;
}

}  // namespace

const std::vector<std::string>& Viewer::BuiltInTools() {
    static const std::vector<std::string> tools = {"Table of Contents", "Print", "Copy", "Find", "Single Page",
                                                   "Multiple Pages", "Zoom Out", "Zoom In", "Previous Page", "Next Page"};
    return tools;
}

Viewer::Viewer() {
    for (const std::string& caption : BuiltInTools()) {
        ViewerTool tool;
        tool.caption = caption;
        tool.builtIn = true;
        tools_.push_back(std::move(tool));
    }
}

Viewer::~Viewer() = default;

void Viewer::LoadIcon(const std::filesystem::path& file) { icon_ = Picture::Load(file); }

ViewerTool& Viewer::AddTool(const std::string& caption) {
    ViewerTool tool;
    tool.caption = caption;
    tools_.push_back(std::move(tool));
    return tools_.back();
}

void Viewer::ShowModal() {
    open_ = true;
    try {
        RunModal();
    } catch (...) {
        open_ = false;
        throw;
    }
    open_ = false;
}

void Viewer::Click(ViewerTool& tool) {
    // A copy: a handler may add tools, which moves the one clicked.
    const ViewerTool clicked = tool;
    if (ToolClick) ToolClick(tool);
    if (clicked.builtIn && clicked.caption == "Print" && open_) PrintPages(pages_, caption_, true);
}

void Viewer::RaiseError(long number, const std::string& description) {
    bool cancelDisplay = false;
    if (Error) Error(number, description, cancelDisplay);
    if (!cancelDisplay) ui::MsgBox(description, ui::vbOKOnly + ui::vbCritical, caption_);
    Close();
}

void SetViewerFactory(ViewerFactory factory) {
    std::lock_guard lock(factoryMutex);
    InstalledFactory() = std::move(factory);
}

std::unique_ptr<Viewer> CreateViewer() {
    ViewerFactory factory;
    {
        std::lock_guard lock(factoryMutex);
        factory = InstalledFactory();
    }
    if (factory) return factory();
    return std::make_unique<HeadlessViewer>();
}

ScopedViewerFactory::ScopedViewerFactory(ViewerFactory factory) {
    std::lock_guard lock(factoryMutex);
    previous_ = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
}

ScopedViewerFactory::~ScopedViewerFactory() {
    std::lock_guard lock(factoryMutex);
    InstalledFactory() = std::move(previous_);
}

}  // namespace orlan::report
