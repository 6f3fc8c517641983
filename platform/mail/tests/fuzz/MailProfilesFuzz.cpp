// Mail profiles files, as users keep them: a file that reads has servers,
// mailboxes and address book entries that either read or are refused.
#include "Addresses.h"
#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/mail/MailProfiles.h"
#include "orlan/mail/ServerAddress.h"

namespace {

void ReadAddresses(const std::string& field) {
    // A refusal is a valid outcome here. A list that parses is also turned into a header value, so
    // both steps run on it.
    orlan::fuzz::Refusable([&] { orlan::mail::AddressHeaderValue(orlan::mail::ParseAddressList(field, "To")); });
}

// Visits the whole folder tree; the recursion is as deep as the folders are nested.
void ReadFolders(const orlan::mail::MailFolder& folder) {
    for (const orlan::mail::MailFolder& child : folder.folders) ReadFolders(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::mail;
    std::vector<MailProfile> profiles;
    // A file that is refused ends the run, as there are no profiles to look at.
    if (!orlan::fuzz::Refusable(
            [&] { profiles = ReadMailProfiles(orlan::fuzz::InputFile(orlan::fuzz::TextOf(data, size), ".xml")); }))
        return 0;
    for (const MailProfile& profile : profiles) {
        // Each field is tried on its own, so one that is refused does not keep the later ones from
        // being read.
        orlan::fuzz::Refusable([&] { ParseServerAddress(profile.smtpServer); });
        ReadAddresses(profile.mailbox);
        // Without stores the index has nothing to point at and is not checked. With two stores, 0
        // and 1 pass.
        orlan::fuzz::Require(profile.stores.empty() || profile.defaultStore < profile.stores.size(),
                             "the default store is one of the profile's");
        for (const InfoStore& store : profile.stores) ReadFolders(store.root);
        for (const AddressBookEntry& entry : profile.addressBook) ReadAddresses(entry.address);
        for (const NamedAddressList& list : profile.addressLists)
            for (const AddressBookEntry& entry : list.entries) ReadAddresses(entry.address);
    }
    return 0;
}
