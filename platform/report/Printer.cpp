#include "orlan/report/Printer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"
#include "orlan/report/ReportSettings.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/UserFolders.h"

extern char** environ;

namespace orlan::report {
namespace {

namespace fs = std::filesystem;

// The job name as a file name: letters, digits, '-', '_' and '.' only.
std::string FileSafe(const std::string& name) {
    std::string safe;
    for (char c : name.substr(0, 60))
        safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ? c : '_';
    return safe.empty() || safe[0] == '.' ? "report" + safe : safe;
}

std::optional<fs::path> FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// A printer name as lp takes it: printable, no blank, '/' or '#', and not
// an option.
void CheckPrinterName(const std::string& printer) {
    const bool bad = printer.front() == '-' || std::any_of(printer.begin(), printer.end(), [](unsigned char c) {
                         return c <= ' ' || c == 0x7F || c == '/' || c == '#';
                     });
    if (bad) RaiseReportError(err::InvalidPropertyValue, "The printer name '" + printer + "' of ReportPrinter is not valid");
}

// A new file in the folder, named after the job, that no other job takes.
fs::path ReserveFile(const fs::path& folder, const std::string& jobName) {
    if (const std::string why = MakeUserFolder(folder); !why.empty())
        RaiseReportError(err::PathFileAccessError, "The folder " + folder.string() + " cannot be made: " + why);
    std::string pattern = (folder / (FileSafe(jobName) + "-XXXXXX.pdf")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) RaiseReportError(err::PathFileAccessError, "No print file can be made in " + folder.string() + ": " + std::strerror(errno));
    ::close(fd);
    return name.data();
}

void WritePdf(const PageCollection& pages, const fs::path& file) {
    try {
        PdfExport{file}.Export(pages);
    } catch (...) {
        std::error_code ignored;
        fs::remove(file, ignored);
        throw;
    }
}

void SendToLp(const fs::path& lp, const std::string& printer, const std::string& jobName, const fs::path& file) {
    std::vector<std::string> arguments = {"lp", "-d", printer, "-t", jobName, "--", file.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, lp.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) RaiseReportError(err::PrinterError, "lp cannot be started: " + std::string(std::strerror(spawned)));
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        RaiseReportError(err::PrinterError, "lp did not take the job " + jobName + " for the printer " + printer);
}

}  // namespace

bool PrintPages(const PageCollection& pages, const std::string& jobName, bool prompt) {
    if (pages.Empty()) return false;
    const ReportSettings settings = ReadReportSettings();
    const std::optional<fs::path> lp = settings.printer.empty() ? std::nullopt : FindProgram("lp");
    if (lp) CheckPrinterName(settings.printer);

    if (prompt) {
        const std::string where = lp ? "the printer " + settings.printer : "the spool folder " + settings.spoolFolder.string();
        const std::string question = "Print " + jobName + " (" + std::to_string(pages.Count()) +
                                     (pages.Count() == 1 ? " page" : " pages") + ") on " + where + "?";
        if (ui::MsgBox(question, ui::vbOKCancel + ui::vbQuestion, "Print") != ui::vbOK) return false;
    }

    if (!lp) {
        WritePdf(pages, ReserveFile(settings.spoolFolder, jobName));
        return true;
    }
    const fs::path file = ReserveFile(TemporaryFilesFolder(), jobName);
    WritePdf(pages, file);
    try {
        SendToLp(*lp, settings.printer, jobName, file);
    } catch (...) {
        std::error_code ignored;
        fs::remove(file, ignored);
        throw;
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    return true;
}

}  // namespace orlan::report
