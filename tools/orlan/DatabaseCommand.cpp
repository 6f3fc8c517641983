#include "DatabaseCommand.h"

#include <fmt/core.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "DefaultDatabase.h"
#include "ExitCodes.h"
#include "HostFolders.h"
#include "HostMessages.h"
#include "RelayedInput.h"

#include "orlan/data/Connection.h"
#include "orlan/data/ConnectionText.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/schema/Schema.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// A SQLite file is created here, never by opening it.
void CreateFileOf(const std::string& connectionText, MadeForDatabase& made) {
    const std::optional<std::filesystem::path> file = SqliteFileNamed(connectionText);
    if (!file) return;
    const std::filesystem::path whole = FromTheRoot(*file, "the database file");
    std::error_code error;
    if (std::filesystem::exists(whole, error)) return;
    made.Folders(MakeWritableFolder(whole.parent_path(), "for the database file"));
    made.MakeFile(*file);
}

// The extension is built beside the program; the shell adds the ".so".
std::filesystem::path ExtensionBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return program.parent_path() / "orlansqlite";
}

// The shell that reads statements from the terminal, for the handler below.
std::atomic<pid_t> terminalShell{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// Ctrl-C at the terminal reaches the shell as it reaches this program: a
// SIGINT any other sender sent this program alone is passed on to it.
void PassOnSentInterrupt(int signal, siginfo_t* info, void*) {
    if (info->si_code == SI_KERNEL) return;
    const int saved = errno;
    if (const pid_t shell = terminalShell.load(); shell > 0) ::kill(shell, signal);
    errno = saved;
}

// How the shell ended, and whether the stop was passed on to it first.
struct ShellEnd {
    int status = 0;
    bool stopPassedOn = false;
};

// Waits for the shell to end and answers how it ended. A stop (SIGTERM;
// SIGINT too, unless the shell reads the terminal, whose interrupt is its
// own) is passed on to it, and the input relayed to it ended (SIGINT stops
// its statement under way, and its reading at the next; a wait for input
// that never comes ends so); it is waited for within the stop's patience,
// after which this program ends at once and takes the shell with it.
ShellEnd WaitForShell(pid_t shell, bool readsTheTerminal, RelayedInput* input) {
    struct sigaction ignore {}, passOn {}, interrupt {}, quit {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGQUIT, &ignore, &quit);
    if (readsTheTerminal) {
        terminalShell = shell;
        passOn.sa_sigaction = PassOnSentInterrupt;
        passOn.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&passOn.sa_mask);
        ::sigaction(SIGINT, &passOn, &interrupt);
    }
    std::atomic<bool> passedOn = false;
    const auto passStopOn = [shell, input, &passedOn] {
        passedOn = true;
        ::kill(shell, interruption::StopSignal());
        if (input != nullptr) input->End();
    };
    {
        const interruption::Cancellation stopShell(passStopOn);
        // One asked for before the cancel was held is passed on here.
        if (interruption::StopRequested()) passStopOn();
        // Not reaped yet: while the cancel is held, its number is the shell's and no other process's.
        siginfo_t ended {};
        while (::waitid(P_PID, static_cast<id_t>(shell), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
    }
    int status = 0;
    while (::waitpid(shell, &status, 0) < 0 && errno == EINTR) {
    }
    if (readsTheTerminal) {
        ::sigaction(SIGINT, &interrupt, nullptr);
        terminalShell = 0;
    }
    ::sigaction(SIGQUIT, &quit, nullptr);
    return {status, passedOn};
}

// What the shell did, as its end tells it: its own messages said which
// statement failed or was interrupted. Whatever way it failed (its own
// codes, a signal), the work failed. A shell reading its statements from a
// file or a pipe stops reading at the stop and ends as if done: those left
// unread were not run, however it ended.
int ShellOutcome(const ShellEnd& end, bool readsAScript) {
    const int status = end.status;
    const std::string unread = readsAScript ? ", any it had not read were not run" : "";
    if (WIFSIGNALED(status)) {
        Tell(std::cerr, fmt::format("the sqlite3 shell was ended by {}: the statement it had under way is undone, "
                                    "those it had finished stand{}",
                                    interruption::SignalName(WTERMSIG(status)), unread));
        return kExitFailed;
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailed;
    if (code != 0 && interruption::StopRequested())
        Tell(std::cerr, fmt::format("the sqlite3 shell ended with exit code {} once {} reached it: the statement it "
                                    "had under way was undone, those it had finished stand{}",
                                    code, interruption::SignalName(interruption::StopSignal()), unread));
    if (code == 0 && end.stopPassedOn && readsAScript) {
        interruption::NoteStopHeeded();
        Tell(std::cerr, fmt::format("the sqlite3 shell stopped reading its statements once {} reached it: those it "
                                    "had finished stand{}",
                                    interruption::SignalName(interruption::StopSignal()), unread));
        return kExitFailed;
    }
    return code == 0 ? kExitDone : kExitFailed;
}

}  // namespace

// SQLite names the files it keeps beside a database by these endings.
constexpr const char* kSqliteSideFiles[] = {"-journal", "-wal", "-shm"};

MadeForDatabase::~MadeForDatabase() {
    if (kept_ || files_.empty()) return;
    for (const std::unique_ptr<Made>& made : files_)
        made->pending.Settle(
            [&] {
                std::error_code error;
                std::filesystem::remove(made->file, error);
                return true;
            },
            interruption::PendingFile::Settling::Removed);
    // Only a folder left empty goes: one the failed work put nothing else in.
    std::error_code error;
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) std::filesystem::remove(*folder, error);
}

bool MadeForDatabase::Hold(const std::filesystem::path& file, const std::function<bool()>& make) {
    auto made = std::make_unique<Made>();
    made->file = file;
    // Beside a file of the user's name lie the user's own files ("firm.db.bak"): they stay.
    if (!made->pending.Make(file, make, interruption::PendingFile::Offshoots::Kept)) return false;
    files_.push_back(std::move(made));
    return true;
}

void MadeForDatabase::MakeFile(const std::filesystem::path& file) {
    // A file another made meanwhile is not this run's to remove, nor what lies beside it.
    if (!Hold(file, [&] { return data::CreateSqliteFile(file); })) return;
    for (const char* ending : kSqliteSideFiles)
        Hold(file.string() + ending, [side = file.string() + ending] {
            std::error_code error;
            return !std::filesystem::exists(side, error) && !error;
        });
}

void MadeForDatabase::Keep() {
    kept_ = true;
    for (const std::unique_ptr<Made>& made : files_)
        made->pending.Settle([] { return true; }, interruption::PendingFile::Settling::PutInPlace);
    for (const std::filesystem::path& folder : folders_) fmt::print("created the folder {}\n", folder.string());
}

data::ConnectionPtr OpenForSchema(const std::string& connectionText, MadeForDatabase& made) {
    CreateFileOf(connectionText, made);
    auto connection = data::Connection::Create();
    connection->Open(connectionText);
    return connection;
}

data::ConnectionPtr OpenForSchema(const std::string& connectionText) {
    MadeForDatabase made;
    data::ConnectionPtr connection = OpenForSchema(connectionText, made);
    made.Keep();
    return connection;
}

int InitialiseDatabase(const std::string& connectionText) {
    MadeForDatabase made;
    const data::ConnectionPtr connection = OpenForSchema(connectionText, made);
    const std::size_t tables = schema::Tables().size();
    const std::vector<std::string> present = schema::TablesPresent(*connection);
    if (present.size() == tables) {
        fmt::print("the database already holds the schema ({} tables); nothing was changed\n", tables);
        return kExitDone;
    }
    if (!present.empty()) {
        Tell(std::cerr, fmt::format("the database holds {} of the schema's {} tables (the first is {}); nothing was changed",
                                    present.size(), tables, present.front()));
        return kExitFailed;
    }
    schema::CreateSchema(*connection);
    made.Keep();
    fmt::print("created the schema ({} tables)\n", tables);
    return kExitDone;
}

int OpenDatabaseShell(const std::string& connectionText, const std::optional<std::string>& sql) {
    const data::ConnectionText parsed = data::ParseConnectionItems(connectionText);
    if (parsed.form != data::ConnectionTextForm::Sqlite)
        throw UsageError("db shell opens SQLite databases (sqlite:PATH); for a PostgreSQL database use psql");
    // The shell would make a new, empty database of a file that is not there.
    RequireDatabaseThere(connectionText);
    const std::filesystem::path file = WholePath(parsed.sqlitePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Tell(std::cerr, "db shell opens a SQLite database file, and " + file.string() + " is none");
        return kExitFailed;
    }
    // SQLite's shell tells a file that is no database by its own exit codes (26, 11): ours say it first.
    RequireSqliteDatabaseFile(connectionText);
    const std::filesystem::path extension = ExtensionBesideProgram();
    if (!std::filesystem::exists(extension.string() + ".so", error)) {
        Tell(std::cerr, "the SQLite extension " + extension.string() + ".so is not there; build it with make build");
        return kExitFailed;
    }
    // The shell takes any word that begins with "-" as an option, wherever it
    // stands, and has no "--" to end them: the path goes absolute, and
    // statements that begin with "-" (a comment) go with a blank before them.
    // Quoted: the shell splits a dot command's words at blanks.
    std::vector<std::string> words{"sqlite3", "-cmd", ".load \"" + extension.string() + "\"", file.string()};
    if (sql) words.push_back(sql->starts_with('-') ? " " + *sql : *sql);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // A stop before the shell starts ends the command here.
    interruption::RaiseIfStopRequested();
    const bool readsTheTerminal = !sql && ::isatty(STDIN_FILENO);
    const bool readsAScript = !sql && !readsTheTerminal;
    std::optional<RelayedInput> relayed;
    if (readsAScript && RelayedInput::Needed()) relayed.emplace();
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    // Held from the fork to the shell's start: a stop passed on in between
    // reaches the shell, not the handlers this program leaves the child.
    sigset_t stops, before;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &stops, &before);
    const pid_t child = ::fork();
    if (child != 0) ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (child < 0) {
        Tell(std::cerr, fmt::format("the sqlite3 shell cannot be started ({})", std::strerror(errno)));
        return kExitFailed;
    }
    if (child == 0) {
        // The shell ends with this program, however it ends (at once, or killed).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(kExitFailed);
        if (relayed) ::dup2(relayed->ChildEnd(), STDIN_FILENO);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        ::execvp(argv[0], argv.data());
        Tell(std::cerr,
             fmt::format("the sqlite3 shell cannot be started ({}); it comes with the sqlite3 package", std::strerror(errno)));
        ::_exit(kExitFailed);
    }
    if (relayed) relayed->Start();
    return ShellOutcome(WaitForShell(child, readsTheTerminal, relayed ? &*relayed : nullptr), readsAScript);
}

}  // namespace orlan::host
