#include "Bootrunner/system/MemoryStatus.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "orlan/value/RuntimeError.h"

namespace Bootrunner {
namespace {

// The user address space of a 64-bit process (47 bits).
constexpr std::uint64_t kUserAddressSpace = std::uint64_t{1} << 47;
constexpr std::uint64_t kKilobyte = 1024;
constexpr long kCannotRead = 5;

std::function<MemoryStatus()>& Source() {
    static std::function<MemoryStatus()> source;
    return source;
}

// The kB figure of a "Name:   1234 kB" line, in bytes.
std::optional<std::uint64_t> Figure(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
            std::string_view rest = line.substr(name.size() + 1);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
            std::uint64_t kilobytes = 0;
            if (std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes).ec != std::errc()) return std::nullopt;
            return kilobytes * kKilobyte;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::string ReadWhole(const char* path) {
    std::ifstream in(path);
    if (!in) orlan::Raise(kCannotRead, std::string("Cannot read ") + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

MemoryStatus ParseMemoryStatus(std::string_view meminfo, std::string_view processStatus) {
    const std::optional<std::uint64_t> total = Figure(meminfo, "MemTotal");
    if (!total || *total == 0) orlan::Raise(kCannotRead, "The memory status holds no MemTotal");
    // Kernels before 3.14 have no MemAvailable: free memory is the nearest figure.
    const std::uint64_t available = Figure(meminfo, "MemAvailable").value_or(Figure(meminfo, "MemFree").value_or(0));
    MemoryStatus status;
    status.ullTotalPhys = *total;
    status.ullAvailPhys = std::min(available, *total);
    status.dwMemoryLoad = static_cast<std::uint32_t>((status.ullTotalPhys - status.ullAvailPhys) * 100 / status.ullTotalPhys);
    status.ullTotalPageFile = status.ullTotalPhys + Figure(meminfo, "SwapTotal").value_or(0);
    status.ullAvailPageFile = status.ullAvailPhys + Figure(meminfo, "SwapFree").value_or(0);
    status.ullTotalVirtual = kUserAddressSpace;
    status.ullAvailVirtual = kUserAddressSpace - std::min(Figure(processStatus, "VmSize").value_or(0), kUserAddressSpace);
    status.ullAvailExtendedVirtual = 0;
    return status;
}

MemoryStatus GlobalMemoryStatusEx() {
    if (Source()) return Source()();
    return ParseMemoryStatus(ReadWhole("/proc/meminfo"), ReadWhole("/proc/self/status"));
}

ScopedMemoryStatusSource::ScopedMemoryStatusSource(std::function<MemoryStatus()> source) : saved_(Source()) {
    Source() = std::move(source);
}

ScopedMemoryStatusSource::~ScopedMemoryStatusSource() { Source() = saved_; }

}  // namespace Bootrunner
