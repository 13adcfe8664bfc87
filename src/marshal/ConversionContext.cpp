#include "marshal/ConversionContext.h"

#include <algorithm>
#include <cwchar>

namespace KyCommonAPI {

namespace {
// Text copies live in the block, objects converted in place in their owner:
// releasing one only tells the observer.
void DestroyText(void*) noexcept {}
void DestroyInPlace(void*) noexcept {}
} // namespace

ConversionContext::ConversionContext() noexcept : m_top(m_inline), m_end(m_inline + kInlineSize) {}

ConversionContext::~ConversionContext() {
  ReleaseAll();
  for (Chunk* chunk = m_chunks; chunk != nullptr;) {
    Chunk* next = chunk->next;
    ::operator delete(chunk);
    chunk = next;
  }
}

void* ConversionContext::AllocateSlow(std::size_t size, std::size_t align) {
  // The next chunk in line when it is large enough, else a new one put
  // before it: chunks once taken are used again in the same order.
  Chunk* next = m_chunk != nullptr ? m_chunk->next : m_chunks;
  const std::size_t need = size + align + sizeof(Chunk);
  if (next == nullptr || next->size < need) {
    const std::size_t previous = m_chunk != nullptr ? m_chunk->size : kFirstChunk / 2;
    const std::size_t chunkSize = std::max(need, std::min(previous * 2, kLargestChunk));
    auto* chunk = static_cast<Chunk*>(::operator new(chunkSize));
    chunk->size = chunkSize;
    chunk->next = next;
    if (m_chunk != nullptr)
      m_chunk->next = chunk;
    else
      m_chunks = chunk;
    next = chunk;
  }
  m_chunk = next;
  m_top = reinterpret_cast<char*>(next + 1);
  m_end = reinterpret_cast<char*>(next) + next->size;
  return Allocate(size, align);
}

void ConversionContext::Rewind(Chunk* chunk, char* top) noexcept {
  m_chunk = chunk;
  m_top = top;
  m_end = chunk != nullptr ? reinterpret_cast<char*>(chunk) + chunk->size : m_inline + kInlineSize;
}

ConversionContext::Item& ConversionContext::Append(void* object, Destroy destroy) {
  auto* item = static_cast<Item*>(Allocate(sizeof(Item), alignof(Item)));
  item->next = nullptr;
  item->object = object;
  item->destroy = destroy;
  if (m_tail != nullptr)
    m_tail->next = item;
  else
    m_head = item;
  m_tail = item;
  return *item;
}

ConversionContext::Mark ConversionContext::Reserve(Item*& item) {
  const Mark mark{m_chunk, m_top, m_tail};
  item = &Append(nullptr, nullptr);
  return mark;
}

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
  for (Item* item = m_head; item != nullptr; item = item->next)
    Release(*item);
  m_head = m_tail = nullptr;
  Rewind(nullptr, m_inline);
}

void ConversionContext::Unwind(const Mark& mark) noexcept {
  Item* first = mark.tail != nullptr ? mark.tail->next : m_head;
  for (Item* item = first; item != nullptr; item = item->next)
    Release(*item);
  m_tail = mark.tail;
  if (m_tail != nullptr)
    m_tail->next = nullptr;
  else
    m_head = nullptr;
  Rewind(mark.chunk, mark.top);
}

const wchar_t* ConversionContext::CopyText(const wchar_t* text, std::size_t length) {
  auto* copy = static_cast<wchar_t*>(Allocate((length + 1) * sizeof(wchar_t), alignof(wchar_t)));
  std::wmemcpy(copy, text, length);
  copy[length] = L'\0';
  Append(copy, &DestroyText);
  return copy;
}

void ConversionContext::AddInPlace(const void* object) {
  Append(const_cast<void*>(object), &DestroyInPlace);
}

std::size_t ConversionContext::Size() const noexcept {
  std::size_t n = 0;
  for (const Item* item = m_head; item != nullptr; item = item->next)
    n += item->object != nullptr ? 1 : 0;
  return n;
}

} // namespace KyCommonAPI
