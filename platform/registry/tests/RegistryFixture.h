#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "orlan/registry/Registry.h"
#include "orlan/testkit/TemporaryRegistry.h"

namespace orlan::registry::testing {

// Every test gets hive files of its own in a fresh folder.
class RegistryTest : public ::testing::Test {
protected:
    const std::filesystem::path& Folder() const { return hives_.Folder(); }

    std::filesystem::path FileOf(Hive hive) const { return HiveFilePath(hive); }

    std::string FileText(Hive hive) const {
        std::ifstream in(FileOf(hive), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteFile(Hive hive, const std::string& text) const {
        std::ofstream(FileOf(hive), std::ios::binary) << text;
    }

    // Creates the key (with parents) and answers a handle with every right.
    Key Create(Hive hive, std::string_view path) const {
        Key key;
        EXPECT_EQ(RegCreateKeyEx(hive, path, KEY_ALL_ACCESS, key), ERROR_SUCCESS) << path;
        return key;
    }

    Key Open(Hive hive, std::string_view path, std::uint32_t access = KEY_READ) const {
        Key key;
        EXPECT_EQ(RegOpenKeyEx(hive, path, access, key), ERROR_SUCCESS) << path;
        return key;
    }

private:
    testkit::TemporaryRegistry hives_{testkit::TemporaryRegistry::Start::Empty};
};

inline Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline Bytes TextBytes(std::string_view text) {
    Bytes bytes = BytesOf(text);
    bytes.push_back(0);
    return bytes;
}

}  // namespace orlan::registry::testing
