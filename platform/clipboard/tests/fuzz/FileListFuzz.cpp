// The clipboard's text and file-list blocks, as other programs of the user
// leave them: a block that reads as a file list is written and reads back to
// the same paths.
#include "orlan/clipboard/Clipboard.h"
#include "orlan/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::clipboard;
    TextFromBytes(data, size);
    const std::optional<std::vector<std::string>> paths = FileListFromBytes(data, size);
    if (!paths) return 0;
    const std::vector<unsigned char> written = FileListBytes(*paths);
    orlan::fuzz::Require(FileListFromBytes(written.data(), written.size()) == paths, "a file list reads back as written");
    return 0;
}
