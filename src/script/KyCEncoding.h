#pragma once
#include "frontend/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KyCommonAPI {

// Front-end texts as the zero-terminated 8-bit texts that the run time's
// variants carry, in a code page (the system's ANSI code page by default).
class KyCEncoding {
public:
  // Only code pages this machine knows (the ANSI code page, 1252);
  // others raise NotSupportedException.
  explicit KyCEncoding(std::uint32_t encoding);
  KyCEncoding();

  // The system's ANSI code page; made at start.
  static const KyCEncoding& Default();

  // A new buffer: the encoded text and four zero bytes, so that it ends in a
  // terminator for code pages with wider units too. Release it with Free.
  // Characters the code page lacks become '?'.
  const char* GetBytes(const fe::String& text) const;
  static void Free(const char* buffer) noexcept;

  // The same bytes into a buffer the caller reuses (replacing its content).
  void GetBytes(std::wstring_view text, std::string& rBuffer) const;

  std::uint32_t CodePage() const noexcept { return encoding; }

private:
  std::uint32_t encoding;
};

} // namespace KyCommonAPI
