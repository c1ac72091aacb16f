#pragma once
// Code page 437, the PC's character set, and its conversion to and from Unicode.
// Texts inside the machine are CP437 byte strings; source files and terminals speak UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drelk::pc {

// The Unicode code point shown for a CP437 code (0 and 255 show as blanks).
char32_t Cp437ToUnicode(std::uint8_t code);
// The glyph of a CP437 code as UTF-8.
std::string_view Cp437GlyphUtf8(std::uint8_t code);
// The CP437 code of a code point, if the code page has it. Accepts the usual look-alikes:
// the Greek mu for the micro sign, the ohm sign for omega, the German sharp s for beta.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Converts UTF-8 text to CP437; throws std::invalid_argument naming the first character that
// the code page lacks or a broken UTF-8 sequence.
std::string Utf8ToCp437(std::string_view utf8);
// Converts CP437 text to UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes one UTF-8 sequence from the front of text; returns the code point and advances text.
// Returns nullopt (and advances by one byte) on a broken sequence.
std::optional<char32_t> DecodeUtf8(std::string_view& text);
void AppendUtf8(std::string& out, char32_t codePoint);

inline namespace literals {
// "Resistance in Ω"_cp is the CP437 text of a UTF-8 source literal.
inline std::string operator""_cp(const char* text, std::size_t length) {
  return Utf8ToCp437(std::string_view(text, length));
}
}  // namespace literals

}  // namespace drelk::pc
