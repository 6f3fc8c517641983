#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace orlan::interruption {

// A file this process is making and has not yet put in its place. When the
// program must end at once (a second signal, or a stop not heeded in time)
// every pending file is removed, with what another writer made beside it
// under its name and a suffix of its own (a library's temporary of it).
class PendingFile {
public:
    // Whether the files beside it named after it (its name, a dot and more)
    // go with it: they do for a temporary file, whose name nobody else
    // takes; they stay for a file made under the user's own name, beside
    // which the user's own files may lie ("firm.db.bak").
    enum class Offshoots { RemovedToo, Kept };

    PendingFile() = default;
    // A file still pending is let go of, not removed: that is its owner's to do (Settle).
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Makes the file by `make`, which answers whether it made it, while no
    // ending program removes pending files: a name is never removed between
    // its being taken and its being held here (nor one that was taken by another).
    bool Make(const std::filesystem::path& file, const std::function<bool()>& make,
              Offshoots offshoots = Offshoots::RemovedToo);
    // What settling does with the file: puts it in its place (a temporary
    // renamed over its target, a file made kept), or removes it.
    enum class Settling { PutInPlace, Removed };
    // Ends the file's pending by `settle`, which answers whether it did; the
    // same guard as Make. While it has not, the file stays pending.
    bool Settle(const std::function<bool()>& settle, Settling settling);
    bool Pending() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

// Removes every pending file, for a program that ends at once: answers
// whether there was one. From then on no file is made pending, and a call
// again (just before the end) removes what a writer that writes a pending
// file by its name made of it again meanwhile.
bool RemovePendingFiles() noexcept;

// Whether a pending file was removed by its owner once the stop was
// requested: one put in its place meanwhile (the stop came as it was
// renamed) is no file removed.
bool PendingFileRemovedSinceTheStop() noexcept;

}  // namespace orlan::interruption
