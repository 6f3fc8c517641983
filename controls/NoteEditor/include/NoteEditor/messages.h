#pragma once

// The texts and design-time values of NoteEditor.
namespace NoteEditor::messages {

// The box's design-time content, and the "Text" entry's default.
inline constexpr const char* kDesignText = "RichTextBox1";
inline constexpr const char* kDesignFont = "MS Sans Serif";
inline constexpr double kDesignFontSize = 8.5;

// Property-bag entry names, in the order they are read and written.
inline constexpr const char* kBackColor = "BackColor";
inline constexpr const char* kForeColor = "ForeColor";
inline constexpr const char* kEnabled = "Enabled";
inline constexpr const char* kFont = "Font";
inline constexpr const char* kBackStyle = "BackStyle";
inline constexpr const char* kBorderStyle = "BorderStyle";
inline constexpr const char* kText = "Text";
inline constexpr const char* kTextRTF = "TextRTF";
inline constexpr const char* kScrollBars = "ScrollBars";
inline constexpr const char* kLocked = "Locked";

// A "TextRTF" entry whose rich text cannot be read.
inline constexpr const char* kUnreadableTextRTF = "The note's rich text (entry \"TextRTF\") cannot be read: ";

}  // namespace NoteEditor::messages
