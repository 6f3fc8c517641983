#include <stdexcept>

#include "Bootrunner/modSystemMemoryManagement.h"
#include "Bootrunner/system/MemoryStatus.h"
#include "LauncherTest.h"
#include "orlan/value/RuntimeError.h"

namespace Bootrunner::testing {
namespace {

constexpr std::uint64_t MB = 1048576;

MemoryStatus Status(double availableMB, std::uint32_t load = 63) {
    MemoryStatus status;
    status.dwMemoryLoad = load;
    status.ullTotalPhys = 16384 * MB;
    status.ullAvailPhys = static_cast<std::uint64_t>(availableMB * static_cast<double>(MB));
    status.ullTotalPageFile = 18432 * MB;
    status.ullAvailPageFile = 7168 * MB;
    status.ullTotalVirtual = std::uint64_t{1} << 47;
    status.ullAvailVirtual = (std::uint64_t{1} << 47) - 1024 * MB;
    return status;
}

TEST(MemoryStatusFromProc, PhysicalPageFileAndVirtualFigures) {
    const MemoryStatus status = ParseMemoryStatus(
        "MemTotal:       16777216 kB\nMemFree:         1048576 kB\nMemAvailable:    6291456 kB\n"
        "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n",
        "Name:\tBootrunner\nVmSize:\t  1048576 kB\n");
    EXPECT_EQ(status.ullTotalPhys, 16384 * MB);
    EXPECT_EQ(status.ullAvailPhys, 6144 * MB);
    EXPECT_EQ(status.dwMemoryLoad, 62u);  // 62.5 % in use, as a whole percent
    EXPECT_EQ(status.ullTotalPageFile, 18432 * MB);
    EXPECT_EQ(status.ullAvailPageFile, 7168 * MB);
    EXPECT_EQ(status.ullTotalVirtual, std::uint64_t{1} << 47);
    EXPECT_EQ(status.ullAvailVirtual, (std::uint64_t{1} << 47) - 1024 * MB);
    EXPECT_EQ(status.ullAvailExtendedVirtual, 0u);

    // Older kernels have no MemAvailable.
    EXPECT_EQ(ParseMemoryStatus("MemTotal: 1024 kB\nMemFree: 256 kB\n", "").dwMemoryLoad, 75u);
    EXPECT_THROW(ParseMemoryStatus("MemFree: 256 kB\n", ""), orlan::RuntimeError);
    // This machine's own figures read.
    EXPECT_GT(GlobalMemoryStatusEx().ullTotalPhys, 0u);
}

class MemoryManagementTest : public LauncherTest {
protected:
    InstallationSettings settings;
};

TEST_F(MemoryManagementTest, TheDiagnosticBoxShowsEveryFigure) {
    settings.memoryDialogue = true;
    ScopedMemoryStatusSource source([] { return Status(6144); });
    long load = -1, freeMB = -1;
    modSystemMemoryManagement::GetMemoryStatus(settings, load, freeMB);
    EXPECT_EQ(load, 63);
    EXPECT_EQ(freeMB, 6144);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Orlan System Memory Management");
    EXPECT_EQ(Messages()[0].style, orlan::ui::vbOKOnly + orlan::ui::vbInformation);
    EXPECT_EQ(Messages()[0].text,
              "Physical Memory Total (MB's):  16384\r\n"
              "Physical Memory Available (MB's):  6144\r\n"
              "Pagefile Memory Total (MB's):  18432\r\n"
              "Pagefile Memory Available (MB's):  7168\r\n"
              "Virtual Memory Total:  134217728\r\n"
              "Virtual Memory Available:  134216704\r\n"
              "Virtual Extended Memory Available:  0\r\n"
              "Memory Load:  63%\r\n"
              "Calculated Memory Load: 62.5%");
}

TEST_F(MemoryManagementTest, FreeMemoryIsRoundedHalfToEvenAndFailuresLeaveNothing) {
    struct Case {
        double availableMB;
        long freeMB;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1536.49, 1536}, {0, 0}};
    for (const Case& c : cases) {
        ScopedMemoryStatusSource source([&] { return Status(c.availableMB); });
        long load = -1, freeMB = -1;
        modSystemMemoryManagement::GetMemoryLoad(settings, load, freeMB);
        EXPECT_EQ(freeMB, c.freeMB) << c.availableMB;
    }
    EXPECT_TRUE(Messages().empty());  // no diagnostic box unless the installation asks

    ScopedMemoryStatusSource failing([]() -> MemoryStatus { throw std::runtime_error("no /proc"); });
    long load = -1, freeMB = -1;
    modSystemMemoryManagement::GetMemoryLoad(settings, load, freeMB);
    EXPECT_EQ(load, 0);
    EXPECT_EQ(freeMB, 0);
}

}  // namespace
}  // namespace Bootrunner::testing
