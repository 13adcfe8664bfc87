#include "native/DebugOutput.h"

#include "native/Utf8Text.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_mutex;
DebugOutputCapture* g_pCapture = nullptr;
} // namespace

void OutputDebugString(const wchar_t* pszText) {
  const wchar_t* psz = pszText ? pszText : L"";
  std::lock_guard lock(g_mutex);
  if (g_pCapture != nullptr) {
    g_pCapture->m_aLines.emplace_back(psz);
    return;
  }
  std::string text = ToUtf8(psz);
  std::fprintf(stderr, "%s\n", text.c_str());
}

DebugOutputCapture::DebugOutputCapture() {
  std::lock_guard lock(g_mutex);
  m_pOuter = g_pCapture;
  g_pCapture = this;
}

DebugOutputCapture::~DebugOutputCapture() {
  std::lock_guard lock(g_mutex);
  g_pCapture = m_pOuter;
}

std::vector<std::wstring> DebugOutputCapture::GetLines() const {
  std::lock_guard lock(g_mutex);
  return m_aLines;
}
