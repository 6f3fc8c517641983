#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "orlan/project/Errors.h"
#include "xml/PlanXml.h"

namespace orlan::project::xml {

void SavePlanFile(const model::PlanData& plan, const std::filesystem::path& path) {
    const std::string text = WritePlanXml(plan);
    std::filesystem::path temporary = path;
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be written: " + std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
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
    if (!in || std::filesystem::is_directory(path))
        RaiseProjectError(err::MethodFailed, "The plan file " + path.string() + " cannot be opened: " +
                                                 (std::filesystem::exists(path) ? "it cannot be read" : "there is no such file"));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return ReadPlanXml(buffer.str(), path.string());
}

}  // namespace orlan::project::xml
