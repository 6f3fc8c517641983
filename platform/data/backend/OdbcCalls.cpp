#include "OdbcCalls.h"

#include <vector>

#include "StopCancellation.h"
#include "orlan/value/Text.h"

namespace orlan::data::odbc {
namespace {

constexpr SQLWCHAR kReplacement = 0xFFFD;

// The length of the UTF-8 sequence a lead byte starts, 0 for no lead byte.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// What a driver puts around a server's message: "[vendor][driver][server]"
// names before it (SQL Server's), a severity and a closing line after it
// (PostgreSQL's: "ERROR: ...;\nError while executing the query").
std::string Plain(std::string message) {
    while (!message.empty() && message.front() == '[') {
        const std::size_t close = message.find(']');
        if (close == std::string::npos) break;
        message.erase(0, close + 1);
    }
    for (const char* severity : {"ERROR: ", "FATAL: "})
        if (message.rfind(severity, 0) == 0) message.erase(0, std::char_traits<char>::length(severity));
    for (const char* trailer : {";\nError while executing the query", "\nError while executing the query"})
        if (const std::size_t at = message.rfind(trailer);
            at != std::string::npos && at + std::char_traits<char>::length(trailer) == message.size())
            message.erase(at);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ' || message.back() == ';'))
        message.pop_back();
    return message;
}

}  // namespace

std::basic_string<SQLWCHAR> Wide(std::string_view utf8) {
    std::basic_string<SQLWCHAR> out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are no characters.
        if (valid && ((length == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))))
            valid = false;
        if (!valid) {
            out += kReplacement;
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (c < 0x10000) {
            out += static_cast<SQLWCHAR>(c);
        } else {
            c -= 0x10000;
            out += static_cast<SQLWCHAR>(0xD800 + (c >> 10));
            out += static_cast<SQLWCHAR>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

std::string Utf8(const SQLWCHAR* text, std::size_t length) {
    std::string out;
    out.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        if (c < 0x80) out += static_cast<char>(c);
        else out += Chr(static_cast<int>(c));
    }
    return out;
}

BackendError Failure(SQLSMALLINT handleType, SQLHANDLE handle, std::string_view what) {
    std::string state;
    long native = 0;
    std::string message;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR recordState[6] = {};
        SQLINTEGER recordNative = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLWCHAR> text(1024);
        SQLRETURN result = SQLGetDiagRecW(handleType, handle, record, recordState, &recordNative, text.data(),
                                          static_cast<SQLSMALLINT>(text.size()), &length);
        if (result == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(text.size())) {
            text.resize(static_cast<std::size_t>(length) + 1);
            result = SQLGetDiagRecW(handleType, handle, record, recordState, &recordNative, text.data(),
                                    static_cast<SQLSMALLINT>(text.size()), &length);
        }
        if (!SQL_SUCCEEDED(result)) break;
        if (record == 1) {
            state = Utf8(recordState, 5);
            native = static_cast<long>(recordNative);
        }
        const std::string said =
            Plain(Utf8(text.data(), std::min(static_cast<std::size_t>(length), text.size() - 1)));
        if (!said.empty()) message += (message.empty() ? "" : "\n") + said;
    }
    if (state.empty()) state = "HY000";
    if (message.empty()) message = "The ODBC driver failed to " + std::string(what) + " and said nothing more.";
    return BackendError(message, state, native);
}

void Check(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle, std::string_view what) {
    if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA) throw Failure(handleType, handle, what);
}

StatementHandle::StatementHandle(SQLHDBC connection) {
    odbc::Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &handle_), SQL_HANDLE_DBC, connection, "make a statement");
    cancellation_.emplace([this] {
        cancelled_ = true;
        SQLCancel(handle_);
    });
}

BackendError StatementHandle::Failure(std::string_view what) const {
    return cancelled_ ? CancelledByTheStop() : odbc::Failure(SQL_HANDLE_STMT, handle_, what);
}

StatementHandle::~StatementHandle() {
    cancellation_.reset();
    if (handle_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

}  // namespace orlan::data::odbc
