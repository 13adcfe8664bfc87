#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace KyCommonAPI {

// Owns everything that one front-end-to-native conversion call makes: native
// records, keys and lists, and the temporary copies of front-end texts.
//
// Every converted object is an entry with its own nested context holding the
// temporaries made while its fields were converted. Entries and temporaries
// are kept in one flat sequence in release order: an entry's slot is taken
// when its conversion starts and its temporaries follow it, so releasing the
// sequence from first to last releases the entries first to last, each one's
// native object before its own temporaries. No entry costs an allocation of
// its own beyond its native object.
//
// A context belongs to one call on one thread; it takes no lock.
class ConversionContext {
public:
  // For tests: told about every release, in order (isText: a temporary text).
  using ReleaseObserver = void (*)(void* cookie, const void* object, bool isText);

  ConversionContext() = default;
  ConversionContext(const ConversionContext&) = delete;
  ConversionContext& operator=(const ConversionContext&) = delete;
  ~ConversionContext() { ReleaseAll(); }

  // Releases everything from first to last. A native object obtained from
  // the context is invalid afterwards. The context may be used again.
  void ReleaseAll() noexcept;

  // A zero-terminated copy of text that lives until the context is released.
  const wchar_t* CopyText(const wchar_t* text, std::size_t length);

  // Entries and temporaries held.
  std::size_t Size() const noexcept;

  // The tree records whose cycle walk ran for the root now being converted
  // (Rules::TreeScope). EnterTree is true when record was not marked yet.
  bool EnterTree(const void* record) {
    for (const void* active : m_trees)
      if (active == record)
        return false;
    m_trees.push_back(record);
    return true;
  }
  void LeaveTree(const void* record) noexcept {
    for (std::size_t i = m_trees.size(); i-- > 0;)
      if (m_trees[i] == record) {
        m_trees.erase(m_trees.begin() + static_cast<std::ptrdiff_t>(i));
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
    void* object;
    Destroy destroy;
  };

  std::size_t Reserve() {
    m_items.push_back(Item{nullptr, nullptr});
    return m_items.size() - 1;
  }
  // Drops the slot of a conversion that failed, with what it made so far.
  void Unwind(std::size_t slot) noexcept;
  void Release(Item& item) noexcept;

  std::vector<Item> m_items;
  std::vector<const void*> m_trees;
  ReleaseObserver m_observer = nullptr;
  void* m_cookie = nullptr;
};

// The entry of one converted object while its conversion runs. Its slot is
// taken on construction; Create() makes the native object on the free store,
// owned by the context from then on; Commit() ends the conversion. An entry
// destroyed without Commit() (a failure passing through) releases its object
// and its temporaries at once.
template <class T> class ConversionEntry {
public:
  explicit ConversionEntry(ConversionContext& ctx) : m_ctx(ctx), m_slot(ctx.Reserve()) {}
  ConversionEntry(const ConversionEntry&) = delete;
  ConversionEntry& operator=(const ConversionEntry&) = delete;
  ~ConversionEntry() {
    if (!m_committed)
      m_ctx.Unwind(m_slot);
  }

  template <class... A> T& Create(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    m_object = owned.get();
    m_ctx.m_items[m_slot] = ConversionContext::Item{owned.release(), &DestroyObject};
    return *m_object;
  }

  T* Commit() noexcept {
    m_committed = true;
    return m_object;
  }

private:
  static void DestroyObject(void* object) noexcept { delete static_cast<T*>(object); }

  ConversionContext& m_ctx;
  std::size_t m_slot;
  T* m_object = nullptr;
  bool m_committed = false;
};

} // namespace KyCommonAPI
