/*
 * Gives each test a folder, a registry hive and a scripted user interface that last only as long
 * as the test. Tests fill the folder through Write and describe file types through Register; the
 * code under test then meets the scripted interface, because it is installed for the fixture's
 * lifetime.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/ui/ScriptedUserInterface.h"

namespace AttachmentShelf::testing {

// A folder, a classes hive and a scripted user interface of the test's own.
class ShelfTest : public ::testing::Test {
protected:
    ShelfTest() : folder("shelf"), ui(std::make_shared<orlan::ui::ScriptedUserInterface>()), installed(ui) {}

    std::string PathOf(const std::string& name) const { return (folder.Path() / name).string(); }
    // Fills the file with the letter a: 3 bytes give "aaa", and the default gives an empty file.
    // An existing file is overwritten.
    std::string Write(const std::string& name, std::size_t bytes = 0) const {
        std::ofstream(PathOf(name), std::ios::binary) << std::string(bytes, 'a');
        return PathOf(name);
    }
    // A file type of the classes hive: ".ext" names the class, whose keys
    // hold the icon and the "Open" commands.
    void Register(const std::string& extension, const std::string& className, const std::string& icon,
                  const std::string& command, const std::string& ddeCommand = "", const std::string& ddeTopic = "",
                  const std::string& ddeApplication = "") {
        using orlan::registry::HKEY_CLASSES_ROOT;
        // For "txt" and "txtfile" this makes ".txt" name the class "txtfile", under which the
        // other keys are written.
        registry.SetText(HKEY_CLASSES_ROOT, "." + extension, "", className);
        if (!icon.empty()) registry.SetText(HKEY_CLASSES_ROOT, className + "\\DefaultIcon", "", icon);
        registry.SetText(HKEY_CLASSES_ROOT, className + "\\Shell\\Open\\Command", "", command);
        // Empty optional values are skipped, not cleared, so registering a class again keeps what
        // an earlier call wrote.
        if (!ddeCommand.empty()) registry.SetText(HKEY_CLASSES_ROOT, className + "\\Shell\\Open\\ddeexec", "", ddeCommand);
        if (!ddeTopic.empty())
            registry.SetText(HKEY_CLASSES_ROOT, className + "\\Shell\\Open\\ddeexec\\Topic", "", ddeTopic);
        if (!ddeApplication.empty())
            registry.SetText(HKEY_CLASSES_ROOT, className + "\\Shell\\Open\\ddeexec\\Application", "", ddeApplication);
    }

    orlan::testkit::TemporaryFolder folder;
    orlan::testkit::TemporaryRegistry registry;
    std::shared_ptr<orlan::ui::ScriptedUserInterface> ui;
    // Declared after ui because members are built in this order and it takes ui; it is also
    // destroyed first, while ui still exists.
    orlan::ui::ScopedUserInterface installed;
};

}  // namespace AttachmentShelf::testing
