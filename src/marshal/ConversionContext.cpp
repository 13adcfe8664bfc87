#include "marshal/ConversionContext.h"

#include <algorithm>

namespace KyCommonAPI {

// Text copies live in the block, objects converted in place in their owner.
// Two functions, so that an entry tells which of the two it is.
void ConversionContext::ReleaseText(void*) noexcept {}
void ConversionContext::ReleaseInPlace(void*) noexcept {}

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

ConversionContext::Mark ConversionContext::Reserve(Item*& item) {
  const Mark mark{m_chunk, m_top, m_tail};
  item = static_cast<Item*>(Allocate(sizeof(Item), alignof(Item)));
  Link(*item, nullptr, nullptr);
  return mark;
}

void ConversionContext::Release(Item& item) noexcept {
  if (item.object == nullptr)
    return;
  void* object = item.object;
  // Forgotten first, so that a second release does nothing.
  item.object = nullptr;
  if (m_observer != nullptr)
    m_observer(m_cookie, object, item.destroy == &ReleaseText);
  item.destroy(object);
}

void ConversionContext::ReleaseAll() noexcept {
  if (m_observer != nullptr) {
    for (Item* item = m_head; item != nullptr; item = item->next)
      Release(*item);
  } else {
    // Unobserved, an entry that owns nothing is passed over.
    for (Item* item = m_head; item != nullptr; item = item->next) {
      void* object = item->object;
      if (object == nullptr || item->destroy == &ReleaseText || item->destroy == &ReleaseInPlace)
        continue;
      item->object = nullptr;
      item->destroy(object);
    }
  }
  m_head = m_tail = nullptr;
  m_last = &m_head;
  Rewind(nullptr, m_inline);
}

void ConversionContext::Unwind(const Mark& mark) noexcept {
  Item* first = mark.tail != nullptr ? mark.tail->next : m_head;
  for (Item* item = first; item != nullptr; item = item->next)
    Release(*item);
  m_tail = mark.tail;
  if (m_tail != nullptr) {
    m_tail->next = nullptr;
    m_last = &m_tail->next;
  } else {
    m_head = nullptr;
    m_last = &m_head;
  }
  Rewind(mark.chunk, mark.top);
}

std::size_t ConversionContext::Size() const noexcept {
  std::size_t n = 0;
  for (const Item* item = m_head; item != nullptr; item = item->next)
    n += item->object != nullptr ? 1 : 0;
  return n;
}

} // namespace KyCommonAPI
