// A password file's lines come from a file on disk: any bytes read as a
// line or as none. The input's last line is kept into the file its other
// lines make: the login it names is then given its password, and a login
// it does not fit keeps the password it had.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PasswordFileLines.h"
#include "orlan/fuzz/FuzzTarget.h"

namespace {

using namespace orlan::data;

struct Login {
    std::string host, port, database, user;
};

// A login the line fits: its own fields, a star given the value.
Login LoginOf(const PasswordFileLine& line, const std::string& anyValue) {
    const auto value = [&](const std::string& field, bool any) { return any ? anyValue : field; };
    return {value(line.host, line.any[0]), value(line.port, line.any[1]), value(line.database, line.any[2]),
            value(line.user, line.any[3])};
}

std::optional<std::string> PasswordOf(std::string_view text, const Login& login) {
    return PasswordFromText(text, login.host, login.port, login.database, login.user);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = orlan::fuzz::TextOf(data, size);
    const std::size_t lastLine = input.rfind('\n');
    const std::string_view file = lastLine == std::string_view::npos ? std::string_view() : input.substr(0, lastLine);
    const std::string_view kept = lastLine == std::string_view::npos ? input : input.substr(lastLine + 1);
    const std::optional<PasswordFileLine> entry = ParsePasswordFileLine(kept);
    if (!entry) return 0;
    std::string after;
    if (!orlan::fuzz::Refusable([&] { after = WithLinesKept(file, {*entry}); })) return 0;
    const std::string entryLine = PasswordFileLineText(*entry);
    for (const std::string anyValue : {"", "*", "fuzz"}) {
        orlan::fuzz::Require(PasswordOf(after, LoginOf(*entry, anyValue)) == entry->password,
                             "a login kept is given the password kept for it");
        for (std::size_t start = 0; start <= file.size();) {
            const std::size_t end = std::min(file.find('\n', start), file.size());
            if (const std::optional<PasswordFileLine> earlier = ParsePasswordFileLine(file.substr(start, end - start))) {
                const Login login = LoginOf(*earlier, anyValue);
                if (!PasswordOf(entryLine, login))
                    orlan::fuzz::Require(PasswordOf(after, login) == PasswordOf(file, login),
                                         "a login the kept line does not fit keeps its password");
            }
            start = end + 1;
        }
    }
    return 0;
}
