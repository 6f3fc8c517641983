#include "AttachmentShelf/frmProperties.h"

#include <exception>

#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/ModMessages.h"
#include "AttachmentShelf/messages.h"
#include "orlan/shell/Associations.h"
#include "orlan/shell/FileSystem.h"
#include "orlan/ui/Dialogs.h"
#include "orlan/value/Format.h"
#include "orlan/value/RuntimeError.h"

namespace AttachmentShelf {

namespace shell = orlan::shell;

namespace {

std::string LongDateAndTime(orlan::Date date) {
    const orlan::Variant value(date);
    return orlan::Format(value, "Long Date") + " " + orlan::Format(value, "Long Time");
}

PropertiesScreen ReadProperties(const std::string& path, const std::optional<orlan::controls::Picture>& icon) {
    PropertiesScreen screen;
    if (icon) {
        screen.icon = icon;
    } else {
        ModGeneral::FileAssociation association;
        screen.icon = ModGeneral::GetFileAssociation(path, association);
    }
    const shell::FileInfo file = shell::GetFile(path);
    screen.caption = messages::kPropertiesFor + shell::BaseNameOf(path) + "." + shell::ExtensionOf(path);
    screen.name = file.name;
    screen.type = shell::TypeDescription(path);
    screen.location = path;
    screen.size = orlan::Format(orlan::Variant(static_cast<double>(file.size)), "#,###") + messages::kBytes;
    screen.created = LongDateAndTime(file.created);
    screen.accessed = orlan::Format(orlan::Variant(file.accessed), "Long Date");
    screen.modified = LongDateAndTime(file.modified);
    screen.readOnly = (file.attributes & shell::kAttributeReadOnly) != 0;
    screen.archive = (file.attributes & shell::kAttributeArchive) != 0;
    screen.hidden = (file.attributes & shell::kAttributeHidden) != 0;
    screen.system = (file.attributes & shell::kAttributeSystem) != 0;
    return screen;
}

std::string CheckBox(bool checked, const char* caption) { return std::string(checked ? "[x] " : "[ ] ") + caption; }

orlan::ui::ButtonChoice WindowOf(const PropertiesScreen& screen) {
    orlan::ui::ButtonChoice window;
    window.title = screen.caption;
    window.lines = {screen.icon ? "Icon: " + screen.icon->location + "," + std::to_string(screen.icon->index)
                                : std::string("Icon: none"),
                    screen.name,
                    std::string(messages::kLabelType) + ": " + screen.type,
                    std::string(messages::kLabelLocation) + ": " + screen.location,
                    std::string(messages::kLabelSize) + ": " + screen.size,
                    std::string(messages::kLabelCreated) + ": " + screen.created,
                    std::string(messages::kLabelAccessed) + ": " + screen.accessed,
                    std::string(messages::kLabelModified) + ": " + screen.modified,
                    std::string(messages::kLabelAttributes) + ": " + CheckBox(screen.readOnly, messages::kCheckReadOnly) +
                        "  " + CheckBox(screen.archive, messages::kCheckArchive) + "  " +
                        CheckBox(screen.hidden, messages::kCheckHidden) + "  " +
                        CheckBox(screen.system, messages::kCheckSystem)};
    window.buttons = {messages::kButtonOk};
    return window;
}

}  // namespace

bool frmProperties::ShowScreen(const std::string& TheFileName, const std::optional<orlan::controls::Picture>& TheFileIcon) {
    screen_.reset();
    PropertiesScreen screen;
    try {
        screen = ReadProperties(TheFileName, TheFileIcon);
    } catch (const orlan::RuntimeError& error) {
        ModMessages::ShowErrorMessage(error.Number(), error.Description(), messages::kErrorInShowScreen);
        return false;
    } catch (const std::exception& error) {
        ModMessages::ShowErrorMessage(orlan::err::InvalidProcedureCall, error.what(), messages::kErrorInShowScreen);
        return false;
    }
    screen_ = screen;
    orlan::ui::ChooseButton(WindowOf(screen));
    return false;
}

}  // namespace AttachmentShelf
