#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orlan/interruption/PendingFile.h"

namespace orlan::files {

// How a writer tells its failures: the error's number and source, and the
// message's words before the reason ("The workbook /x/y.xlsx cannot be written").
struct FileFailure {
    long number = 0;
    std::string source;
    std::string words;
};

// Who may read the file when it replaces none: those the umask lets, or its
// owner alone (a file of secrets).
enum class NewFileReaders { AsTheUmaskLets, OwnerAlone };

// A file written beside its target under a name of its own, made for this
// writer alone (never a file that was there), and put in the target's place
// whole by Commit. A write that fails, or is never committed, leaves the
// target as it was and nothing of its own behind; no other file is touched.
//
// The new file keeps what the old one had (FileMode.h): its permission bits,
// and its owner and group where the process may; a new file gets 0666 less
// the umask, or 0600 for its owner alone. Until then the file is its writer's alone. A target that is a
// symbolic link stays one: the file it names (at the end of its chain, made
// when there is none yet) is the one replaced, from a name beside it.
//
// A target that is no regular file (a device, a FIFO, a terminal:
// TargetPlace.h) is opened at once and written in place by Commit, from a
// file of the writer's own in the system's temporary folder: it gets
// nothing until the whole is made, but what a write that fails part-way
// (a full device, a reader gone) gave it stays given. A file for its owner
// alone is never written so: whoever reads the node would read it.
//
// A target whose path is near the longest the kernel takes (PATH_MAX) gets
// its temporary file by a short path to the same folder, through the
// folder's descriptor (/proc/self/fd/N/...): TemporaryPath() answers that
// path, good for this process while the writer lives.
//
// Once the program is asked to stop, nothing more is written or committed;
// a program that ends at once still removes the file (interruption/PendingFile.h).
class ReplacingFile {
public:
    // suffix: how the temporary name ends, for writers that insist on one.
    // Raises the failure when the folder cannot take the file.
    ReplacingFile(std::filesystem::path target, FileFailure failure, std::string_view suffix = {},
                  NewFileReaders newFile = NewFileReaders::AsTheUmaskLets);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    void Write(std::string_view bytes);
    // For writers that open the file by name themselves: it is closed here
    // and they write TemporaryPath(), which stays this writer's own.
    void CloseForOtherWriter();
    // What was written is on the disk before the file takes the target's
    // place; a target written in place is synced as Commit writes it.
    void Sync();
    void Commit();
    [[noreturn]] void Fail(const std::string& why) const;

private:
    [[noreturn]] void FailWith(int error) const;
    void FailIfStopRequested() const;
    // The temporary file, under a name made from `beside`'s.
    void MakeTemporary(const std::filesystem::path& beside, std::string_view suffix);
    // The temporary file opened again by its name, which another writer may
    // have written under: what stands there must still be this writer's own.
    int OpenOwnTemporary() const;
    // The temporary file, opened again to give it the replaced file's mode.
    void TakeReplacedMode();
    void CommitInPlace();
    // The temporary file removed, its pending ended.
    void RemoveTemporary();

    std::filesystem::path target_;
    // The file the target names, which the temporary file replaces.
    std::filesystem::path replaced_;
    FileFailure failure_;
    NewFileReaders newFile_;
    std::filesystem::path temporary_;
    interruption::PendingFile pending_;
    int fd_ = -1;
    // The target written in place, open from the start; -1 for one replaced.
    int inPlace_ = -1;
    // The folder of a temporary file named by its descriptor; -1 when it is named by its path.
    int folder_ = -1;
};

// Writes the bytes as the whole of the file, by a ReplacingFile.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, FileFailure failure);

}  // namespace orlan::files
