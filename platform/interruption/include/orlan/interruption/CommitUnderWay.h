#pragma once

#include <string>

namespace orlan::interruption {

// A commit sent to the database and not yet answered, held for as long as
// its answer is waited for. A program ended at once meanwhile cannot know
// whether the database kept the transaction, and says so.
class CommitUnderWay {
public:
    CommitUnderWay() noexcept;
    ~CommitUnderWay();
    CommitUnderWay(const CommitUnderWay&) = delete;
    CommitUnderWay& operator=(const CommitUnderWay&) = delete;
};

// The line a program ended at once writes: as given, or, while a commit is
// under way, with the word that its outcome is not known before the line's end.
std::string EndedAtOnceLine(const std::string& line);

}  // namespace orlan::interruption
