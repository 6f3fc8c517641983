#pragma once

// The texts PostDispatch answers with.
namespace PostDispatch::messages {

// clsCDOSYS: the first line of every failure's answer; the second is the
// description of what failed.
inline constexpr const char* kSmtpConnectionError = "CDOSYS SMTP Connection Error";
// The description when no list of attachment paths follows the body (error 9).
inline constexpr const char* kSubscriptOutOfRange = "Subscript out of range";

}  // namespace PostDispatch::messages
