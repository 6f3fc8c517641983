#include "HeaderText.h"

#include <fmt/core.h>

#include <atomic>
#include <random>

#include "Base64.h"
#include "orlan/mail/Mail.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

// An encoded word stays within 75 characters: 12 of frame, 60 of base64.
constexpr std::size_t kBytesPerWord = 45;
// Unencoded subjects longer than this are encoded so that they fold.
constexpr std::size_t kLongestPlainHeader = 900;

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool HasNonAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

void RefuseLineBreaks(std::string_view text, std::string_view fieldName) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        Raise(static_cast<long>(Failure::BadMessage),
              fmt::format("The {} holds a line break or a null character, which a mail header cannot hold", fieldName),
              kErrorSource);
}

std::string EncodeHeaderText(std::string_view text, std::string_view separator) {
    // Plain text that holds "=?" is encoded too: a reader would take it for an encoded word.
    if (!HasNonAscii(text) && text.size() <= kLongestPlainHeader && text.find("=?") == std::string_view::npos)
        return std::string(text);
    std::string encoded;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.size(), start + kBytesPerWord);
        // A character's bytes stay in one word.
        while (end < text.size() && end > start + 1 && IsContinuationByte(static_cast<unsigned char>(text[end]))) --end;
        if (!encoded.empty()) encoded += separator;
        encoded += "=?UTF-8?B?" + Base64Encode(text.substr(start, end - start)) + "?=";
        start = end;
    }
    return encoded;
}

std::string MailDate(Date utc) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fmt::format("{}, {} {} {:04} {:02}:{:02}:{:02} +0000", kDays[Weekday(utc) - 1], Day(utc),
                       kMonths[Month(utc) - 1], Year(utc), Hour(utc), Minute(utc), Second(utc));
}

std::string NewMessageId(std::string_view domain) {
    static std::atomic<unsigned long> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    return fmt::format("<{:016x}.{}@{}>", random(), ++counter, domain.empty() ? "localhost" : domain);
}

}  // namespace orlan::mail
