#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Bootrunner {

// The system's memory status, in the shape of the classic memory status
// call: the load in percent and byte counts.
struct MemoryStatus {
    std::uint32_t dwMemoryLoad = 0;
    std::uint64_t ullTotalPhys = 0;
    std::uint64_t ullAvailPhys = 0;
    std::uint64_t ullTotalPageFile = 0;
    std::uint64_t ullAvailPageFile = 0;
    std::uint64_t ullTotalVirtual = 0;
    std::uint64_t ullAvailVirtual = 0;
    std::uint64_t ullAvailExtendedVirtual = 0;
};

// Reads the status from the texts of /proc/meminfo and this process's
// /proc/self/status: physical memory is MemTotal and MemAvailable, the page
// file adds the swap, virtual memory is the user address space less what
// the process holds (VmSize). Raises a RuntimeError when MemTotal is missing.
MemoryStatus ParseMemoryStatus(std::string_view meminfo, std::string_view processStatus);

// The status now: from /proc, or from the source a test installed.
// Raises a RuntimeError when it cannot be read.
MemoryStatus GlobalMemoryStatusEx();

// For tests: the status comes from the function while this lives.
class ScopedMemoryStatusSource {
public:
    explicit ScopedMemoryStatusSource(std::function<MemoryStatus()> source);
    ~ScopedMemoryStatusSource();
    ScopedMemoryStatusSource(const ScopedMemoryStatusSource&) = delete;
    ScopedMemoryStatusSource& operator=(const ScopedMemoryStatusSource&) = delete;

private:
    std::function<MemoryStatus()> saved_;
};

}  // namespace Bootrunner
