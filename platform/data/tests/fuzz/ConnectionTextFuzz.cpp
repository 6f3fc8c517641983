// Connection texts, as users, settings and data sources give them: a text
// that reads is written and reads back the same, no password of it is left
// in what the layer masks or keeps, and opening it answers or refuses with
// the data layer's error, making no file.
#include <filesystem>
#include <string>

#include "ConnectionText.h"
#include "backend/SqliteDatabase.h"
#include "orlan/data/Connection.h"
#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/value/Text.h"

namespace {

using namespace orlan::data;

bool SameItems(const ConnectionText& a, const ConnectionText& b) {
    if (a.form != b.form || a.sqlitePath != b.sqlitePath || a.urlScheme != b.urlScheme ||
        a.urlHostAndPath != b.urlHostAndPath || a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (a.items[i].key != b.items[i].key || a.items[i].value != b.items[i].value ||
            a.items[i].inUserInfo != b.items[i].inUserInfo)
            return false;
    return true;
}

// The path taken inside the scratch folder: from its root, never above it;
// no path at all stays none.
std::filesystem::path InScratchFolder(const std::string& path) {
    if (path.empty()) return {};
    std::filesystem::path inside = orlan::fuzz::ScratchFolder();
    for (const std::filesystem::path& part : std::filesystem::path(path).lexically_normal().relative_path())
        if (part != ".." && part != ".") inside /= part;
    return inside;
}

// The text opened as a component opens it, where that stays on this
// machine: a SQLite database in memory, or a file in the scratch folder, and
// a text in no form the system opens. A server's text would go out on the
// network and is left alone.
void OpenOnThisMachine(std::string_view text, const ConnectionText& parsed) {
    std::string opened(text);
    if (parsed.form == ConnectionTextForm::Sqlite) {
        if (ParseSqliteTarget(parsed.sqlitePath).kind == SqliteTarget::File)
            opened = "sqlite:" + InScratchFolder(parsed.sqlitePath).string();
    } else if (parsed.form == ConnectionTextForm::Url || ParseConnectionText(text, "PostgreSQL Unicode")) {
        return;
    }
    const auto connection = Connection::Create();
    if (orlan::fuzz::Refusable([&] { connection->Open(opened); })) connection->Close();
    orlan::fuzz::Require(std::filesystem::is_empty(orlan::fuzz::ScratchFolder()), "opening a database makes no file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = orlan::fuzz::TextOf(data, size);
    orlan::fuzz::Refusable([&] { ParseConnectionText(text, "PostgreSQL Unicode"); });
    orlan::fuzz::Refusable([&] { WithCredentials(text, "fuzz user", "pa;ss\"w'rd}"); });
    std::string kept;
    if (orlan::fuzz::Refusable([&] { kept = WithoutPasswords(text); }))
        orlan::fuzz::Require(FindConnectionItem(ParseConnectionItems(kept), {"password", "pwd"}) == nullptr,
                             "a text kept without passwords holds none");

    ConnectionText parsed;
    if (!orlan::fuzz::Refusable([&] { parsed = ParseConnectionItems(text); })) {
        MaskConnectionSecrets(text, text);
        return 0;
    }
    orlan::fuzz::Require(SameItems(ParseConnectionItems(FormatConnectionText(parsed)), parsed),
                         "a connection text reads back as it was written");
    OpenOnThisMachine(text, parsed);
    const std::string masked = MaskConnectionSecrets(text, text);
    for (const ConnectionItem& item : parsed.items)
        // Asterisks may stand for the mask itself.
        if ((orlan::EqualsNoCase(item.key, "password") || orlan::EqualsNoCase(item.key, "pwd")) &&
            item.value.size() >= kShortestMaskedCopy && item.value.find('*') == std::string::npos)
            orlan::fuzz::Require(masked.find(item.value) == std::string::npos, "a masked text shows no password");
    return 0;
}
