#include "marshal/ConversionContext.h"

#include <cwchar>

namespace KyCommonAPI {

namespace {
void DestroyText(void* text) noexcept {
  delete[] static_cast<wchar_t*>(text);
}
} // namespace

void ConversionContext::Release(Item& item) noexcept {
  if (item.object == nullptr)
    return;
  void* object = item.object;
  // Forgotten first, so that a second release does nothing.
  item.object = nullptr;
  if (m_observer != nullptr)
    m_observer(m_cookie, object, item.destroy == &DestroyText);
  item.destroy(object);
}

void ConversionContext::ReleaseAll() noexcept {
  for (Item& item : m_items)
    Release(item);
  m_items.clear();
}

void ConversionContext::Unwind(std::size_t slot) noexcept {
  for (std::size_t i = slot; i < m_items.size(); ++i)
    Release(m_items[i]);
  m_items.resize(slot);
}

const wchar_t* ConversionContext::CopyText(const wchar_t* text, std::size_t length) {
  auto copy = std::make_unique<wchar_t[]>(length + 1);
  std::wmemcpy(copy.get(), text, length);
  copy[length] = L'\0';
  m_items.push_back(Item{copy.get(), &DestroyText});
  return copy.release();
}

std::size_t ConversionContext::Size() const noexcept {
  std::size_t n = 0;
  for (const Item& item : m_items)
    n += item.object != nullptr ? 1 : 0;
  return n;
}

} // namespace KyCommonAPI
