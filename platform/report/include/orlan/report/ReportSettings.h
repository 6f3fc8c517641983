#pragma once

#include <filesystem>
#include <string>

namespace orlan::report {

// The installation's report settings: values under the product key of
// HKEY_LOCAL_MACHINE.
//   ReportPaper          the paper of layouts that name none (A4)
//   ReportPrinter        the printer jobs go to through lp; empty: the spool folder
//   ReportSpoolFolder    where print jobs are written as PDF files
//                        (orlansuite/spool in the user's data folder)
//   ReportPreviewFolder  where the headless viewer writes previews
//                        (orlansuite/preview in the user's data folder)
struct ReportSettings {
    std::string paper;
    std::string printer;
    std::filesystem::path spoolFolder;
    std::filesystem::path previewFolder;
};

ReportSettings ReadReportSettings();

// The user's data folder: XDG_DATA_HOME when it is an absolute path, else
// .local/share in the home folder.
std::filesystem::path UserDataFolder();

}  // namespace orlan::report
