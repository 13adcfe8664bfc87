#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The system's ANSI code page, the 8-bit encoding of the native run time's
// texts. On this machine it is Windows-1252 (Western European).
namespace AnsiCodePage {

// 1252.
std::uint32_t GetACP() noexcept;

// Appends the text in the ANSI code page to rOut; a character the code page
// lacks becomes '?'. Returns the number of bytes appended.
std::size_t Encode(std::wstring_view text, std::string& rOut);
// Appends the zero-terminated ANSI text to rOut. Every byte has a character.
void Decode(const char* pszText, std::wstring& rOut);

} // namespace AnsiCodePage
