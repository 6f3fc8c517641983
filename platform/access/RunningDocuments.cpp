/*
 * Works out where a document's registration lives. NormalisedDocumentPath brings the spellings of
 * one path to a single text, and SocketPathFor hashes that text into a file name inside
 * RunningDocumentsFolder. Two processes arrive at the same socket only when both pass the
 * normalised path and see the same folder settings.
 */
#include "orlan/access/RunningDocuments.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "Protocol.h"

namespace orlan::access {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers, so both fall through to the
// next choice.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// FNV-1a: a short, stable file name for a path of any length.
std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace

fs::path RunningDocumentsFolder() {
    if (const std::string folder = Environment("ORLAN_ACCESS_RUNNING_DIR"); !folder.empty()) return folder;
    if (const fs::path runtime = Environment("XDG_RUNTIME_DIR"); runtime.is_absolute())
        return runtime / "orlansuite-access";
    return fs::path("/tmp") / ("orlansuite-access-" + std::to_string(::getuid()));
}

std::string NormalisedDocumentPath(std::string_view documentPath) {
    std::error_code error;
    fs::path path = fs::absolute(fs::path(documentPath), error);
    if (error) path = fs::path(documentPath);
    // The weak form accepts a path whose last parts do not exist, so a document need not be there
    // to get a name.
    const fs::path resolved = fs::weakly_canonical(path, error);
    return (error ? path : resolved).lexically_normal().string();
}

namespace detail {

fs::path SocketPathFor(const std::string& normalisedDocument) {
    // 16 hex digits, ".sock" and the closing null take 22 of the 32 bytes.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.sock", static_cast<unsigned long long>(Fingerprint(normalisedDocument)));
    return RunningDocumentsFolder() / name;
}

}  // namespace detail
}  // namespace orlan::access
