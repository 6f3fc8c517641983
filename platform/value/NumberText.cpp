#include "orlan/value/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "orlan/value/Text.h"

namespace orlan {
namespace {

std::string Generic(double value, int significant) {
    if (value == 0.0) return "0";  // also for negative zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", significant, value);
    return buf;
}

bool ParseRadix(std::string_view text, double& value) {
    if (text.size() < 3 || text[0] != '&') return false;
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
    const int base = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
    if (base == 0) return false;
    const std::string digits(text.substr(2));
    char* end = nullptr;
    const long long number = std::strtoll(digits.c_str(), &end, base);
    if (end == digits.c_str() || *end != '\0') return false;
    value = static_cast<double>(number);
    return true;
}

}  // namespace

std::string NumberToText(double value) { return Generic(value, 15); }

std::string SingleToText(float value) { return Generic(static_cast<double>(value), 7); }

bool TryParseNumber(std::string_view text, double& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    if (ParseRadix(trimmed, value)) return true;

    std::string plain;
    bool digits = false, point = false, exponent = false;
    std::size_t i = 0;
    if (trimmed[i] == '+' || trimmed[i] == '-') plain += trimmed[i++];
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            digits = true;
        } else if (c == ',' && !point && !exponent && digits) {
            continue;  // thousands separator
        } else if (c == '.' && !point && !exponent) {
            plain += c;
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            plain += 'e';
            exponent = true;
            if (i + 1 < trimmed.size() && (trimmed[i + 1] == '+' || trimmed[i + 1] == '-')) plain += trimmed[++i];
            if (i + 1 >= trimmed.size()) return false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    char* end = nullptr;
    value = std::strtod(plain.c_str(), &end);
    return end != plain.c_str() && *end == '\0' && std::isfinite(value);
}

}  // namespace orlan
