#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "HiveTree.h"
#include "orlan/registry/RegistryTypes.h"

namespace orlan::registry {

// The text form of a hive, in the style of classic .reg files:
//
//   ; comment
//   [SOFTWARE\Halvard Systems\Orlansuite]
//   @="default value"
//   "InstallDirectory"="C:\\Orlan\\OrlanNavigation.accde"
//   "Count"=dword:0000000a
//   "Blob"=hex:01,02
//   "Path"=hex(2):25,00
//
// Quoted texts escape \\ and \"; a backslash before any other character is
// taken as itself, so hand-written Windows paths read as meant. hex(N) holds
// data of any type N (written in hexadecimal, as classic files do) and may
// continue over lines that end with a backslash. Section names may carry the
// hive's own name in front ("HKEY_CURRENT_USER\Software\..."), as exported
// files do. The limits of HiveFiles.h (key depth, value and file size) are
// checked as the text is read.

struct ParsedHive {
    std::unique_ptr<KeyNode> root;  // null when the text does not parse
    std::string error;              // "line N: ..." when it does not
};

ParsedHive ParseHive(std::string_view text, Hive hive);

// Values that are plain text are written quoted and 32-bit numbers as dword;
// everything else as hex so that it reads back byte for byte. Keys are written
// in name order; a key without values is written only when it has no subkeys
// (the subkeys' sections imply it otherwise).
std::string FormatHive(const KeyNode& root, Hive hive);

}  // namespace orlan::registry
