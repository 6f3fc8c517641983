#pragma once

#include <string>
#include <string_view>

#include "orlan/rtf/Document.h"

namespace orlan::rtf {

// The rich text we read and write is a subset of RTF 1.x:
//   - the header: \rtf1, \ansi, \ansicpg1252, \deff, the font table
//     (\fonttbl) and the colour table (\colortbl with \red, \green, \blue);
//   - character formatting: \f, \fs, \b, \i, \ul and \ulnone, \strike, \cf
//     and \plain;
//   - paragraphs: \pard (accepted, it carries nothing we keep), \par, \line
//     and \tab;
//   - characters: \'hh in code page 1252, \u with \uc (and its fallback
//     characters skipped), and the escaped \{, \} and \\.
// The reader also takes \~, \emdash, \endash, \bullet, \lquote, \rquote,
// \ldblquote, \rdblquote, \emspace and \enspace as the characters they
// stand for, skips \bin data, ignores every other control word, skips the
// destinations that hold no text of the document (any \* group, pictures,
// objects, style sheets, document information, headers, footers, footnotes,
// list texts) and keeps a field's result text. Text is always read as code
// page 1252, whatever \ansicpg or \fcharset say. A control word has at most
// 32 letters and a parameter of at most 32 bits, signed (-2147483648 to
// 2147483647); a longer word or a larger parameter is refused, never read
// in part.
// Paragraph formatting (alignment, indents, spacing, bullets, tab stops),
// tables (a table's cells are read as text ending in a tab, each row as a
// paragraph), pictures, objects, styles, other code pages and right-to-left
// text are not kept; the writer emits only the subset and draws nothing.

// The source and number of the error raised for text that cannot be read.
inline constexpr const char* kRichTextErrorSource = "Rich Text";
inline constexpr long kInvalidRichText = 380;  // the classic "Invalid property value"

// True when the text begins, after white space, with "{\rtf".
bool IsRichText(std::string_view text);

// Raises kInvalidRichText, naming the fault and its byte offset, for text
// that is not rich text or is malformed (unbalanced braces, a broken escape,
// a control word too long or a parameter beyond 32 bits).
Document ReadRtf(std::string_view rtf);

// The document as rich text of the subset, in 7-bit ASCII.
std::string WriteRtf(const Document& document);

}  // namespace orlan::rtf
