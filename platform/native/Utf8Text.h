#pragma once

#include <string>
#include <string_view>

// Wide text as UTF-8. wchar_t holds UTF-32 where it is 32 bits wide and
// UTF-16 where it is 16 bits wide; a code unit that is no character (a lone
// surrogate, a value beyond U+10FFFF) becomes U+FFFD, so the result is always
// valid UTF-8.
std::string ToUtf8(std::wstring_view text);
