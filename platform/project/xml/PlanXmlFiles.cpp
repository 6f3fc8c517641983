#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>
#include <system_error>

#include "orlan/project/Errors.h"
#include "xml/PlanXml.h"

namespace orlan::project::xml {

void SavePlanFile(const model::PlanData& plan, const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".saving";
    {
        std::vector<char> buffer(1 << 20);
        std::ofstream out;
        out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.open(temporary, std::ios::binary | std::ios::trunc);
        if (!out) RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be written: " + std::strerror(errno));
        WritePlanXml(plan, out);
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be written: the disk refused it");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be written: " + ec.message());
    }
}

model::PlanData LoadPlanFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!in || ec || std::filesystem::is_directory(path))
        RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be opened: " +
                                                 (std::filesystem::exists(path) ? "it cannot be read" : "there is no such file"));
    // Not cleared first: every byte is read into it.
    const std::unique_ptr<char[]> text(new char[size == 0 ? 1 : size]);
    in.read(text.get(), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size)
        RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be read to its end.");
    return ReadPlanXml(text.get(), size, path.string());
}

}  // namespace orlan::project::xml
