#include "orlan/mail/MailProfiles.h"

#include <pugixml.hpp>

#include <set>

#include "SessionErrors.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"
#include "orlan/value/Text.h"

namespace orlan::mail {
namespace {

[[noreturn]] void RefuseFile(const std::filesystem::path& file, const std::string& fault) {
    RaiseSession(session_error::kCallFailed, "The mail profiles file " + file.string() + " " + fault);
}

// Folders nested deeper than this are refused, so that a crafted file cannot
// exhaust the stack; a mail store's folders go nowhere near as deep.
constexpr int kDeepestFolder = 100;

std::string Required(const pugi::xml_node& node, const char* attribute, const std::filesystem::path& file,
                     const std::string& what) {
    const std::string value = Trim(node.attribute(attribute).as_string());
    if (value.empty()) RefuseFile(file, "has " + what + " without " + attribute);
    return value;
}

class ProfileReader {
public:
    explicit ProfileReader(std::filesystem::path file) : file_(std::move(file)) {}

    MailProfile Read(const pugi::xml_node& node) {
        ids_.clear();
        MailProfile profile;
        profile.name = Required(node, "name", file_, "a profile");
        profile.mailbox = Required(node, "mailbox", file_, "profile \"" + profile.name + "\"");
        profile.smtpServer = Required(node, "smtp", file_, "profile \"" + profile.name + "\"");
        bool defaultFound = false;
        for (const pugi::xml_node& store : node.children("store")) {
            InfoStore read;
            read.name = Required(store, "name", file_, "a store of profile \"" + profile.name + "\"");
            read.root = ReadFolder(store, "S" + std::to_string(profile.stores.size() + 1), 0);
            if (!defaultFound && store.attribute("default").as_bool()) {
                profile.defaultStore = profile.stores.size();
                defaultFound = true;
            }
            profile.stores.push_back(std::move(read));
        }
        for (const pugi::xml_node& entry : node.child("addressBook").children("entry"))
            profile.addressBook.push_back(ReadEntry(entry));
        for (const pugi::xml_node& list : node.children("addressList")) {
            NamedAddressList read;
            read.name = Required(list, "name", file_, "an address list of profile \"" + profile.name + "\"");
            for (const pugi::xml_node& entry : list.children("entry")) read.entries.push_back(ReadEntry(entry));
            profile.addressLists.push_back(std::move(read));
        }
        return profile;
    }

private:
    // Depth 0 is the store's root folder.
    MailFolder ReadFolder(const pugi::xml_node& node, const std::string& place, int depth) {
        if (depth > kDeepestFolder)
            RefuseFile(file_, "has folders nested deeper than " + std::to_string(kDeepestFolder));
        MailFolder folder;
        folder.name = depth == 0 ? node.attribute("name").as_string() : Required(node, "name", file_, "a folder");
        folder.id = node.attribute("id").as_string();
        if (folder.id.empty()) folder.id = place;
        if (!ids_.insert(folder.id).second) RefuseFile(file_, "has two folders of id \"" + folder.id + "\"");
        for (const pugi::xml_node& field : node.children("field")) {
            const std::string name = Required(field, "name", file_, "a field of folder \"" + folder.name + "\"");
            if (field.attribute("binary").as_bool()) folder.fields.emplace_back(name, std::nullopt);
            else folder.fields.emplace_back(name, std::string(field.text().as_string()));
        }
        int position = 0;
        for (const pugi::xml_node& child : node.children("folder"))
            folder.folders.push_back(ReadFolder(child, place + "." + std::to_string(++position), depth + 1));
        return folder;
    }

    AddressBookEntry ReadEntry(const pugi::xml_node& entry) {
        AddressBookEntry read;
        read.name = Required(entry, "name", file_, "an address entry");
        read.address = Required(entry, "address", file_, "address entry \"" + read.name + "\"");
        return read;
    }

    std::filesystem::path file_;
    std::set<std::string> ids_;
};

}  // namespace

std::vector<MailProfile> ReadMailProfiles(const std::filesystem::path& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error)
        RefuseFile(file, "cannot be read");
    if (!parsed) RefuseFile(file, std::string("is not well-formed XML: ") + parsed.description());
    const pugi::xml_node root = document.child("profiles");
    if (!root) RefuseFile(file, "has no <profiles> element");
    std::vector<MailProfile> profiles;
    ProfileReader reader(file);
    for (const pugi::xml_node& node : root.children("profile")) {
        MailProfile profile = reader.Read(node);
        for (const MailProfile& earlier : profiles)
            if (EqualsNoCase(earlier.name, profile.name)) RefuseFile(file, "has two profiles named \"" + profile.name + "\"");
        profiles.push_back(std::move(profile));
    }
    return profiles;
}

std::filesystem::path MailProfilesFile() {
    registry::Key key;
    std::optional<std::string> file;
    if (registry::RegOpenKeyEx(registry::HKEY_CURRENT_USER, registry::kProductKey, registry::KEY_READ, key) ==
        registry::ERROR_SUCCESS)
        file = registry::ReadText(key, kMailProfilesSetting);
    if (!file || Trim(*file).empty())
        RaiseSession(session_error::kCallFailed,
                     std::string("No mail profiles file is set (the user setting ") + kMailProfilesSetting + ")");
    return *file;
}

MailProfile TemporaryMailProfile(const std::string& server, const std::string& mailbox) {
    MailProfile profile;
    profile.name = mailbox + " on " + server;
    profile.mailbox = mailbox;
    profile.smtpServer = server;
    InfoStore store;
    store.name = "Mailbox - " + mailbox;
    store.root.id = "S1";
    int position = 0;
    for (const char* name : {"Inbox", "Outbox", "Sent Items"})
        store.root.folders.push_back({name, "S1." + std::to_string(++position), {}, {}});
    profile.stores.push_back(std::move(store));
    return profile;
}

}  // namespace orlan::mail
