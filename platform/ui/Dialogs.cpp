#include "orlan/ui/Dialogs.h"

#include "orlan/value/RuntimeError.h"

namespace orlan::ui {
namespace {

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameInFolder(const std::string& path, const std::string& folder) {
    const std::string prefix = folder == "/" ? folder : folder + "/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
}

}  // namespace

int ChooseButton(const ButtonChoice& choice) { return CurrentUserInterface()->ChooseButton(choice); }

std::string ShowOpenFileDialog(const OpenFileRequest& request) {
    const auto files = CurrentUserInterface()->OpenFiles(request);
    if (!files || files->empty()) throw RuntimeError(kErrorDialogCancelled, "CommonDialog", "Cancel was selected.");
    if (files->size() == 1) return files->front();
    const std::string folder = FolderOfPath(files->front());
    std::string text = folder;
    for (const auto& file : *files) {
        text += '\0';
        text += NameInFolder(file, folder);
    }
    return text;
}

std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder) {
    return CurrentUserInterface()->BrowseForFolder(prompt, startFolder);
}

}  // namespace orlan::ui
