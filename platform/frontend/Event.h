#pragma once
#include "frontend/Delegate.h"
#include "frontend/Object.h"
#include "frontend/SnapshotCell.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace fe {

template <class Sig> class Event;

// A list of subscribers, called in subscription order. A subscriber may be in
// the list more than once (it is then called once per occurrence); removing
// takes out its last occurrence. Every change replaces the list as a whole, so
// a raise works on the list as it stood when the raise began, whatever other
// threads or the subscribers themselves add or remove meanwhile.
//
// Raising takes no lock and allocates nothing. Writers serialise among
// themselves with a mutex and never wait for a raise.
//
// The list lives in a SnapshotCell, which keeps a list that a raise still
// walks alive until the raise is done.
template <class... A> class Event<void(A...)> {
  static_assert((!std::is_rvalue_reference_v<A> && ...), "every subscriber receives the same arguments");

public:
  using DelegateType = Delegate<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // No raise may run any more.
  ~Event() = default;

  // Appends the subscriber; a null subscriber changes nothing.
  void Add(const Ref<DelegateType>& subscriber) {
    if (subscriber == nullptr)
      return;
    std::lock_guard lock(m_writeMutex);
    const Snapshot* old = m_list.Peek();
    auto next = std::make_unique<Snapshot>(old, old ? old->delegates.size() : 0);
    next->Append(subscriber);
    m_list.Publish(std::move(next));
  }

  // Takes out the last occurrence of the subscriber; false (and no change)
  // when it is not in the list.
  bool Remove(const Ref<DelegateType>& subscriber) {
    if (subscriber == nullptr)
      return false;
    std::lock_guard lock(m_writeMutex);
    const Snapshot* old = m_list.Peek();
    if (old == nullptr)
      return false;
    std::size_t n = old->delegates.size(), at = n;
    while (at > 0 && old->delegates[at - 1] != subscriber)
      --at;
    if (at == 0)
      return false;
    --at;
    std::unique_ptr<Snapshot> next;
    if (n > 1) {
      next = std::make_unique<Snapshot>(nullptr, n - 1);
      for (std::size_t i = 0; i < n; ++i)
        if (i != at)
          next->Append(old->delegates[i]);
    }
    m_list.Publish(std::move(next));
    return true;
  }

  void Clear() {
    std::lock_guard lock(m_writeMutex);
    if (m_list.Peek() != nullptr)
      m_list.Publish(nullptr);
  }

  bool IsEmpty() const noexcept { return m_list.IsEmpty(); }

  std::size_t Count() const {
    return m_list.Read([](const Snapshot* s) { return s ? s->delegates.size() : 0; });
  }

  // A copy of the current list, in order.
  std::vector<Ref<DelegateType>> GetSubscribers() const {
    return m_list.Read([](const Snapshot* s) { return s ? s->delegates : std::vector<Ref<DelegateType>>(); });
  }

  // Calls every subscriber of the list as it stands now, in order, on this
  // thread. A subscriber's failure ends the raise and passes to the caller.
  void Raise(A... args) const {
    // An empty list needs no protection: nothing is read through it.
    if (m_list.IsEmpty())
      return;
    m_list.Read([&](const Snapshot* s) {
      if (s == nullptr)
        return;
      for (const Entry& e : s->entries)
        e.invoke(e.target, args...);
    });
  }

private:
  struct Entry {
    typename DelegateType::Invoker invoke;
    void* target;
  };

  // One immutable list: the delegates keep their callables alive; the entries
  // are what a raise walks.
  struct Snapshot {
    Snapshot(const Snapshot* copyOf, std::size_t capacity) {
      delegates.reserve(capacity + 1);
      entries.reserve(capacity + 1);
      if (copyOf != nullptr) {
        delegates = copyOf->delegates;
        entries = copyOf->entries;
      }
    }
    void Append(const Ref<DelegateType>& d) {
      delegates.push_back(d);
      entries.push_back({d->GetInvoker(), d->GetTarget()});
    }
    std::vector<Ref<DelegateType>> delegates;
    std::vector<Entry> entries;
  };

  SnapshotCell<Snapshot> m_list;
  std::mutex m_writeMutex;
};

} // namespace fe
