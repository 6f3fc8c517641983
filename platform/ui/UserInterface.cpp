#include "orlan/ui/UserInterface.h"

#include <utility>

#include "Installed.h"
#include "orlan/ui/EventLogUserInterface.h"

namespace orlan::ui {
namespace {

Installed<UserInterface>& Slot() {
    static Installed<UserInterface> slot;
    return slot;
}

const std::shared_ptr<UserInterface>& DefaultUserInterface() {
    static const std::shared_ptr<UserInterface> fallback = std::make_shared<EventLogUserInterface>();
    return fallback;
}

}  // namespace

std::optional<std::size_t> UserInterface::PickFromList(const std::string&, const std::vector<std::string>& choices,
                                                      std::size_t current, const std::string&) {
    if (current >= choices.size()) return std::nullopt;
    return current;
}

void SetUserInterface(std::shared_ptr<UserInterface> userInterface) { Slot().Exchange(std::move(userInterface)); }

std::shared_ptr<UserInterface> CurrentUserInterface() {
    auto installed = Slot().Get();
    return installed ? installed : DefaultUserInterface();
}

ScopedUserInterface::ScopedUserInterface(std::shared_ptr<UserInterface> userInterface)
    : previous_(Slot().Exchange(std::move(userInterface))) {}

ScopedUserInterface::~ScopedUserInterface() { Slot().Exchange(std::move(previous_)); }

}  // namespace orlan::ui

namespace orlan::ui {

int UserInterface::ChooseButton(const ButtonChoice& choice) {
    if (choice.defaultButton >= choice.buttons.size()) return 0;
    return static_cast<int>(choice.defaultButton) + 1;
}

std::optional<std::vector<std::string>> UserInterface::OpenFiles(const OpenFileRequest&) { return std::nullopt; }

std::string UserInterface::BrowseForFolder(const std::string&, const std::string&) { return {}; }

}  // namespace orlan::ui
