#include "script/KyCEncoding.h"

#include "frontend/Exception.h"
#include "native/AnsiCodePage.h"

#include <cstring>
#include <string>

namespace KyCommonAPI {

namespace {
constexpr std::size_t kTerminator = 4;
}

KyCEncoding::KyCEncoding(std::uint32_t codePage) : encoding(codePage) {
  if (codePage != AnsiCodePage::GetACP())
    throw fe::NotSupportedException(
        fe::String(std::wstring(L"No data is available for encoding ") + std::to_wstring(codePage) + L"."));
}

KyCEncoding::KyCEncoding() : encoding(AnsiCodePage::GetACP()) {}

const KyCEncoding& KyCEncoding::Default() {
  static const KyCEncoding s_default;
  return s_default;
}

void KyCEncoding::GetBytes(std::wstring_view text, std::string& rBuffer) const {
  rBuffer.clear();
  AnsiCodePage::Encode(text, rBuffer);
  rBuffer.append(kTerminator, '\0');
}

const char* KyCEncoding::GetBytes(const fe::String& text) const {
  std::string encoded;
  AnsiCodePage::Encode(text.View(), encoded);
  char* buffer = new char[encoded.size() + kTerminator];
  std::memcpy(buffer, encoded.data(), encoded.size());
  std::memset(buffer + encoded.size(), 0, kTerminator);
  return buffer;
}

void KyCEncoding::Free(const char* buffer) noexcept {
  delete[] buffer;
}

} // namespace KyCommonAPI
