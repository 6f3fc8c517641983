/*
 * Opens, creates, deletes and enumerates keys by handing a lambda to ReadKey or ChangeKey, which
 * check the handle and its rights and find the handle's node first. The lambdas work from that
 * node, with sub-paths split into parts relative to it, and answer a result code. A change is
 * stored only when its lambda sets the changed flag. The handles given out hold a hive, a full
 * path and rights but no node, so each later call looks its key up again.
 */
#include <algorithm>
#include <utility>

#include "KeyAccess.h"
#include "orlan/registry/Registry.h"

namespace orlan::registry {
namespace {

bool AllValidKeyNames(const std::vector<std::string>& parts) {
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return IsValidKeyName(part); });
}

// A handle keeps its path from the hive's root, so the parent's parts go in front: SOFTWARE\ODBC
// as parent and ODBC.INI below it give three parts.
std::vector<std::string> Below(const Key& parent, const std::vector<std::string>& parts) {
    std::vector<std::string> path = parent.PathParts();
    path.insert(path.end(), parts.begin(), parts.end());
    return path;
}

bool AsksToWrite(std::uint32_t access) { return (access & kWritingRights) != 0; }

// Removes parent\subKey; withSubkeys says whether a key that has subkeys may
// go. As with the classic call, the parent handle needs no rights of its own.
long DeleteKey(const Key& parent, std::string_view subKey, bool withSubkeys) {
    const auto parts = SplitKeyPath(subKey);
    // The lambda takes the last part with back() and end() - 1, so an empty path has to stop here.
    // A closed parent still gets its own code, as ChangeKey is not reached.
    if (parts.empty()) return parent.IsOpen() ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
    return ChangeKey(parent, 0, [&](KeyNode& node, bool& changed) {
        // For A\B\C the owner is A\B, and C is looked up and removed there, because a node is
        // removed through its parent.
        KeyNode* owner = node.Find({parts.begin(), parts.end() - 1});
        const KeyNode* target = owner ? owner->FindSubkey(parts.back()) : nullptr;
        if (!target) return ERROR_FILE_NOT_FOUND;
        if (!withSubkeys && !target->Subkeys().empty()) return ERROR_ACCESS_DENIED;
        changed = owner->RemoveSubkey(parts.back());
        return ERROR_SUCCESS;
    });
}

}  // namespace

// result may be the parent handle itself, so it is set only at the end.
long RegOpenKeyEx(const Key& parent, std::string_view subKey, std::uint32_t access, Key& result) {
    const auto parts = SplitKeyPath(subKey);
    long answer = ReadKey(parent, 0, [&](const KeyNode& node) {
        return node.Find(parts) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
    // Existence is settled before writability, so a missing key in a read-only hive answers
    // ERROR_FILE_NOT_FOUND. RegCreateKeyEx goes on to create on that code alone.
    if (answer == ERROR_SUCCESS && AsksToWrite(access) && !HiveIsWritable(parent.GetHive()))
        answer = ERROR_ACCESS_DENIED;
    if (answer == ERROR_SUCCESS) result = detail::KeyFactory::Open(parent.GetHive(), Below(parent, parts), access);
    else result.Close();
    return answer;
}

long RegCreateKeyEx(const Key& parent, std::string_view subKey, std::uint32_t access, Key& result,
                    std::uint32_t* disposition) {
    const auto parts = SplitKeyPath(subKey);
    // The depth counts from the hive's root: a parent 510 levels deep takes two more parts, but
    // not three.
    if (!AllValidKeyNames(parts) || parent.PathParts().size() + parts.size() > kMaxKeyDepth) {
        result.Close();
        return ERROR_INVALID_PARAMETER;
    }
    // An existing key is only opened, so a read-only hive still serves readers.
    Key existing;
    const long opened = RegOpenKeyEx(parent, subKey, access, existing);
    // After a failed open, existing is closed, so moving it into result closes that handle too.
    if (opened != ERROR_FILE_NOT_FOUND) {
        if (opened == ERROR_SUCCESS && disposition) *disposition = REG_OPENED_EXISTING_KEY;
        result = std::move(existing);
        return opened;
    }
    bool created = false;
    const long made = ChangeKey(parent, KEY_CREATE_SUB_KEY, [&](KeyNode& node, bool& changed) {
        KeyNode* current = &node;
        for (const auto& part : parts) {
            bool added = false;
            current = &current->SubkeyFor(part, &added);
            // One new part is enough to have the hive stored. If another writer made the whole
            // path after the open attempt above, created stays false, nothing is stored and the
            // disposition says the key was opened.
            created = created || added;
        }
        changed = created;
        return ERROR_SUCCESS;
    });
    if (made != ERROR_SUCCESS) {
        result.Close();
        return made;
    }
    result = detail::KeyFactory::Open(parent.GetHive(), Below(parent, parts), access);
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

long RegCloseKey(Key& key) {
    if (!key.IsOpen()) return ERROR_INVALID_HANDLE;
    key.Close();
    return ERROR_SUCCESS;
}

long RegDeleteKey(const Key& parent, std::string_view subKey) { return DeleteKey(parent, subKey, false); }

long RegDeleteTree(const Key& parent, std::string_view subKey) { return DeleteKey(parent, subKey, true); }

long RegEnumKeyEx(const Key& key, std::uint32_t index, std::string& name) {
    return ReadKey(key, KEY_ENUMERATE_SUB_KEYS, [&](const KeyNode& node) {
        if (index >= node.Subkeys().size()) return ERROR_NO_MORE_ITEMS;
        name = node.Subkeys()[index]->Name();
        return ERROR_SUCCESS;
    });
}

}  // namespace orlan::registry
