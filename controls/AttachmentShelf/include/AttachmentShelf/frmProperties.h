#pragma once

#include <optional>
#include <string>

#include "orlan/controls/Picture.h"

namespace AttachmentShelf {

// What the properties window shows of a file.
struct PropertiesScreen {
    std::string caption;
    std::optional<orlan::controls::Picture> icon;
    std::string name;
    std::string type;
    std::string location;
    std::string size;
    std::string created;
    std::string accessed;
    std::string modified;
    bool readOnly = false;
    bool archive = false;
    bool hidden = false;
    bool system = false;
};

// The properties of one file, shown as text through the user interface.
class frmProperties {
public:
    // Shows the file's properties and waits until the window is closed; a
    // file that cannot be read is reported instead. Always false.
    bool ShowScreen(const std::string& TheFileName,
                    const std::optional<orlan::controls::Picture>& TheFileIcon = std::nullopt);

    // What the last ShowScreen showed; empty when it showed nothing.
    const std::optional<PropertiesScreen>& Screen() const { return screen_; }

private:
    std::optional<PropertiesScreen> screen_;
};

}  // namespace AttachmentShelf
