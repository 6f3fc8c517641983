#include "Bootrunner/modSystemMemoryManagement.h"

#include "Bootrunner/messages.h"
#include "Bootrunner/system/MemoryStatus.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/NumberText.h"
#include "orlan/value/Rounding.h"
#include "orlan/value/Text.h"

namespace Bootrunner::modSystemMemoryManagement {
namespace {

constexpr double kBytesPerMB = 1048576.0;

double MB(std::uint64_t bytes) { return static_cast<double>(bytes) / kBytesPerMB; }

// A whole number rounded half to even, with the blank that stands for its sign.
std::string WholeWithSign(double value) {
    const double rounded = orlan::Round(value);
    return (rounded < 0 ? "" : " ") + orlan::NumberToText(rounded);
}

void ShowDiagnostic(const MemoryStatus& status, double calculatedLoad) {
    const std::string text = std::string(messages::kPhysicalTotal) + WholeWithSign(MB(status.ullTotalPhys)) + orlan::vbCrLf +
                             messages::kPhysicalAvailable + WholeWithSign(MB(status.ullAvailPhys)) + orlan::vbCrLf +
                             messages::kPagefileTotal + WholeWithSign(MB(status.ullTotalPageFile)) + orlan::vbCrLf +
                             messages::kPagefileAvailable + WholeWithSign(MB(status.ullAvailPageFile)) + orlan::vbCrLf +
                             messages::kVirtualTotal + WholeWithSign(MB(status.ullTotalVirtual)) + orlan::vbCrLf +
                             messages::kVirtualAvailable + WholeWithSign(MB(status.ullAvailVirtual)) + orlan::vbCrLf +
                             messages::kExtendedAvailable + WholeWithSign(MB(status.ullAvailExtendedVirtual)) +
                             orlan::vbCrLf + messages::kMemoryLoad + WholeWithSign(status.dwMemoryLoad) + "%" +
                             orlan::vbCrLf + messages::kCalculatedLoad + orlan::NumberToText(calculatedLoad) + "%";
    orlan::ui::MsgBox(text, orlan::ui::vbOKOnly + orlan::ui::vbInformation, messages::kMemoryTitle);
}

}  // namespace

void GetMemoryLoad(const InstallationSettings& settings, long& rlngMemoryLoad, long& rlngFreeMB) {
    rlngMemoryLoad = 0;
    rlngFreeMB = 0;
    try {
        GetMemoryStatus(settings, rlngMemoryLoad, rlngFreeMB);
    } catch (...) {
        // The guard then sees a load of 0 and lets the start go on.
        orlan::ui::WriteCaughtFailure("Bootrunner: the memory load could not be read");
    }
}

void GetMemoryStatus(const InstallationSettings& settings, long& rlngMemoryLoad, long& rlngFreeMB) {
    const MemoryStatus status = GlobalMemoryStatusEx();
    const double calculatedLoad = 100.0 - orlan::Round(MB(status.ullAvailPhys) / MB(status.ullTotalPhys) * 100.0, 1);
    if (settings.memoryDialogue) ShowDiagnostic(status, calculatedLoad);
    rlngMemoryLoad = static_cast<long>(status.dwMemoryLoad);
    rlngFreeMB = static_cast<long>(orlan::Round(MB(status.ullAvailPhys)));
}

}  // namespace Bootrunner::modSystemMemoryManagement
