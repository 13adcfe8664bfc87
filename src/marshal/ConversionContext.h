#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace KyCommonAPI {

// Owns everything that one front-end-to-native conversion call makes: native
// records, keys and lists, and the temporary copies of front-end texts.
//
// Every converted object is an entry with its own nested context holding the
// temporaries made while its fields were converted. Entries and temporaries
// are kept in one sequence in release order: an entry's slot is taken when
// its conversion starts and its temporaries follow it, so releasing the
// sequence from first to last releases the entries first to last, each one's
// native object before its own temporaries.
//
// A record converted straight into the member or list node that takes it
// is an entry too, one that owns nothing (AddInPlace): it keeps its place in
// the order, its temporaries following it, and is destroyed with its owner,
// which comes before it.
//
// The slots and the text copies live in a block of memory that the context
// keeps from one conversion to the next: the first part inside the context
// itself, more from the free store as a conversion needs it. A release
// rewinds the block, so a context used again, or a small conversion,
// allocates nothing for them. Each native object that an entry owns is an
// allocation of its own.
//
// A context belongs to one call on one thread; it takes no lock.
class ConversionContext {
public:
  // For tests: told about every release, in order (isText: a temporary text).
  using ReleaseObserver = void (*)(void* cookie, const void* object, bool isText);

  ConversionContext() noexcept;
  ConversionContext(const ConversionContext&) = delete;
  ConversionContext& operator=(const ConversionContext&) = delete;
  ~ConversionContext();

  // Releases everything from first to last. A native object obtained from
  // the context is invalid afterwards. The context may be used again.
  void ReleaseAll() noexcept;

  // A zero-terminated copy of text that lives until the context is released.
  const wchar_t* CopyText(const wchar_t* text, std::size_t length) {
    // The entry and the copy in one piece of the block, the copy behind.
    static_assert(sizeof(Item) % alignof(wchar_t) == 0);
    auto* item = static_cast<Item*>(Allocate(sizeof(Item) + (length + 1) * sizeof(wchar_t), alignof(Item)));
    auto* copy = reinterpret_cast<wchar_t*>(item + 1);
    if (length != 0)
      std::memcpy(copy, text, length * sizeof(wchar_t));
    copy[length] = L'\0';
    Link(*item, copy, &ReleaseText);
    return copy;
  }

  // The entry of an object converted in place, owned by an object converted
  // before it: releasing the entry destroys nothing.
  void AddInPlace(const void* object) {
    Link(*static_cast<Item*>(Allocate(sizeof(Item), alignof(Item))), const_cast<void*>(object), &ReleaseInPlace);
  }

  // Entries and temporaries held.
  std::size_t Size() const noexcept;

  // The tree records whose cycle walk ran for the root now being converted
  // (Rules::TreeScope). EnterTree is true when record was not marked yet.
  // The first few marks live inside the context, so a tree conversion
  // allocates nothing for them.
  bool EnterTree(const void* record) {
    for (std::size_t i = 0; i < m_treeCount; ++i)
      if (TreeAt(i) == record)
        return false;
    if (m_treeCount >= kInlineTrees)
      m_moreTrees.push_back(record);
    else
      m_inlineTrees[m_treeCount] = record;
    ++m_treeCount;
    return true;
  }
  void LeaveTree(const void* record) noexcept {
    for (std::size_t i = m_treeCount; i-- > 0;)
      if (TreeAt(i) == record) {
        for (; i + 1 < m_treeCount; ++i)
          TreeAt(i) = TreeAt(i + 1);
        if (--m_treeCount >= kInlineTrees)
          m_moreTrees.pop_back();
        return;
      }
  }

  void SetReleaseObserver(ReleaseObserver observer, void* cookie) noexcept {
    m_observer = observer;
    m_cookie = cookie;
  }

private:
  template <class T> friend class ConversionEntry;

  using Destroy = void (*)(void*) noexcept;
  struct Item {
    Item* next;
    void* object;
    Destroy destroy;
  };
  // A piece of the block taken from the free store; its memory follows it.
  struct Chunk {
    Chunk* next;
    std::size_t size;
  };
  // Where the block stood, and the last item, before a conversion started.
  struct Mark {
    Chunk* chunk;
    char* top;
    Item* tail;
  };

  // What the entries of texts and of objects converted in place hold:
  // releasing them destroys nothing, and is only told to the observer.
  static void ReleaseText(void*) noexcept;
  static void ReleaseInPlace(void*) noexcept;

  void* Allocate(std::size_t size, std::size_t align);
  void* AllocateSlow(std::size_t size, std::size_t align);
  // Puts item, taken from the block, last in the sequence.
  void Link(Item& item, void* object, Destroy destroy) noexcept {
    item.next = nullptr;
    item.object = object;
    item.destroy = destroy;
    *m_last = &item;
    m_last = &item.next;
    m_tail = &item;
  }
  Mark Reserve(Item*& item);
  // Drops the slot of a conversion that failed, with what it made so far.
  void Unwind(const Mark& mark) noexcept;
  void Release(Item& item) noexcept;
  void Rewind(Chunk* chunk, char* top) noexcept;

  static constexpr std::size_t kInlineSize = 1024;
  static constexpr std::size_t kFirstChunk = 4096;
  static constexpr std::size_t kLargestChunk = 64 * 1024;

  char* m_top;
  char* m_end;
  Chunk* m_chunk = nullptr; // the chunk m_top is in; null: the inline part
  Chunk* m_chunks = nullptr; // all chunks, in the order they are used
  Item* m_head = nullptr;
  Item* m_tail = nullptr;
  Item** m_last = &m_head; // the link that the next item goes into
  static constexpr std::size_t kInlineTrees = 8;
  const void*& TreeAt(std::size_t i) noexcept {
    return i < kInlineTrees ? m_inlineTrees[i] : m_moreTrees[i - kInlineTrees];
  }
  std::size_t m_treeCount = 0;
  const void* m_inlineTrees[kInlineTrees] = {};
  std::vector<const void*> m_moreTrees; // marks beyond the first kInlineTrees
  ReleaseObserver m_observer = nullptr;
  void* m_cookie = nullptr;
  alignas(std::max_align_t) char m_inline[kInlineSize];
};

inline void* ConversionContext::Allocate(std::size_t size, std::size_t align) {
  auto address = reinterpret_cast<std::uintptr_t>(m_top);
  const std::uintptr_t aligned = (address + (align - 1)) & ~static_cast<std::uintptr_t>(align - 1);
  if (aligned + size > reinterpret_cast<std::uintptr_t>(m_end))
    return AllocateSlow(size, align);
  m_top = reinterpret_cast<char*>(aligned + size);
  return reinterpret_cast<void*>(aligned);
}

// The entry of one converted object while its conversion runs. Its slot is
// taken on construction; Create() makes the native object on the free store,
// owned by the context from then on; Commit() ends the conversion. An
// entry destroyed without Commit() (a failure passing through) releases its
// object and its temporaries at once.
template <class T> class ConversionEntry {
public:
  explicit ConversionEntry(ConversionContext& ctx) : m_ctx(ctx), m_mark(ctx.Reserve(m_item)) {}
  ConversionEntry(const ConversionEntry&) = delete;
  ConversionEntry& operator=(const ConversionEntry&) = delete;
  ~ConversionEntry() {
    if (!m_committed)
      m_ctx.Unwind(m_mark);
  }

  template <class... A> T& Create(A&&... args) {
    m_object = new T(std::forward<A>(args)...);
    m_item->object = m_object;
    m_item->destroy = &DestroyObject;
    return *m_object;
  }

  T* Commit() noexcept {
    m_committed = true;
    return m_object;
  }

private:
  static void DestroyObject(void* object) noexcept { delete static_cast<T*>(object); }

  ConversionContext& m_ctx;
  ConversionContext::Item* m_item = nullptr;
  ConversionContext::Mark m_mark;
  T* m_object = nullptr;
  bool m_committed = false;
};

} // namespace KyCommonAPI
