#pragma once

#include <set>
#include <string>
#include <vector>

namespace orlan::controls {

// Drop effects of a drag-and-drop operation.
enum DropEffect : int { vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2 };
// The file-list format of a data object.
inline constexpr int vbCFFiles = 15;
inline constexpr int vbCFText = 1;

// The data an outside program drags over a control: the formats it holds,
// its file list and the effect the control answers.
class DataObject {
public:
    bool GetFormat(int format) const { return formats_.count(format) > 0; }
    void SetFormat(int format) { formats_.insert(format); }
    // Sets the file list and the file-list format with it.
    void SetFiles(std::vector<std::string> files);
    const std::vector<std::string>& Files() const { return files_; }

    int Effect = vbDropEffectNone;

private:
    std::set<int> formats_;
    std::vector<std::string> files_;
};

}  // namespace orlan::controls
