#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orlan::mail {

// A folder of an information store: its name, its identifier (unique within
// the profile), its fields (a field with no text form holds none) and its
// sub-folders.
struct MailFolder {
    std::string name;
    std::string id;
    std::vector<std::pair<std::string, std::optional<std::string>>> fields;
    std::vector<MailFolder> folders;
};

// An information store; its root folder holds the top-level folders.
struct InfoStore {
    std::string name;
    MailFolder root;
};

struct AddressBookEntry {
    std::string name;
    std::string address;
};

struct NamedAddressList {
    std::string name;
    std::vector<AddressBookEntry> entries;
};

// A mail profile: whom it sends as and through which server, its stores (the
// first marked default, else the first, holds the Inbox, Outbox and Sent
// Items), its address book and its named address lists.
struct MailProfile {
    std::string name;
    std::string mailbox;
    std::string smtpServer;
    std::vector<InfoStore> stores;
    std::size_t defaultStore = 0;
    std::vector<AddressBookEntry> addressBook;
    std::vector<NamedAddressList> addressLists;
};

// Reads a profiles file:
//   <profiles>
//     <profile name="Office" mailbox="ann@example.com" smtp="mail.example.com:25">
//       <store name="Mailbox - Ann" default="true">
//         <folder name="Inbox"/><folder name="Outbox"/><folder name="Sent Items"/>
//       </store>
//       <store name="Public Folders">
//         <folder name="Contacts" id="PF-7"><field name="Email">ann@example.com</field>
//           <field name="Photo" binary="true"/><folder .../></folder>
//       </store>
//       <addressBook><entry name="Bob Jones" address="bob@example.com"/></addressBook>
//       <addressList name="Sales"><entry name="..." address="..."/></addressList>
//     </profile>
//   </profiles>
// A folder without an id gets one from its place. Refuses, with a
// RuntimeError naming the file and the fault, a file that cannot be read, is
// not such XML, or has a profile without name, mailbox or server, two
// profiles of one name, a folder without name, two folders of one id, or
// folders nested more than 100 deep.
std::vector<MailProfile> ReadMailProfiles(const std::filesystem::path& file);

// The profiles file the user setting "MailProfiles" under the product key
// names; raises when there is none.
std::filesystem::path MailProfilesFile();
inline constexpr const char* kMailProfilesSetting = "MailProfiles";

// The profile made from "server, line feed, mailbox": it sends as the
// mailbox through the server and holds only an Inbox, an Outbox and Sent Items.
MailProfile TemporaryMailProfile(const std::string& server, const std::string& mailbox);

// The text a mail session's failures carry as their source.
inline constexpr const char* kSessionErrorSource = "orlan mail session";

}  // namespace orlan::mail
