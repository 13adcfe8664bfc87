#pragma once
#include "frontend/Delegate.h"
#include "frontend/Object.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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
// Reclamation: a raise announces itself in one of two counters (chosen by the
// parity of a phase number) before it loads the list, and leaves it when it is
// done. A replaced list is retired in the current phase. A writer advances the
// phase only when the counter it is about to reuse has drained; a list retired
// in phase Q is released when the phase goes from Q+1 to Q+2, by which time
// both counters have been seen empty after it was replaced, so no raise can
// still hold it. Without a raise in progress a replaced list is released by
// the write that replaced it; otherwise by a later write or by the destructor.
template <class... A> class Event<void(A...)> {
  static_assert((!std::is_rvalue_reference_v<A> && ...), "every subscriber receives the same arguments");

public:
  using DelegateType = Delegate<void(A...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // No raise may run any more.
  ~Event() {
    delete m_current.load(std::memory_order_relaxed);
    for (Snapshot*& list : m_retired)
      ReleaseChain(list);
  }

  // Appends the subscriber; a null subscriber changes nothing.
  void Add(const Ref<DelegateType>& subscriber) {
    if (subscriber == nullptr)
      return;
    std::lock_guard lock(m_writeMutex);
    const Snapshot* old = m_current.load(std::memory_order_relaxed);
    auto* next = new Snapshot(old, old ? old->delegates.size() : 0);
    next->Append(subscriber);
    Publish(next);
  }

  // Takes out the last occurrence of the subscriber; false (and no change)
  // when it is not in the list.
  bool Remove(const Ref<DelegateType>& subscriber) {
    if (subscriber == nullptr)
      return false;
    std::lock_guard lock(m_writeMutex);
    const Snapshot* old = m_current.load(std::memory_order_relaxed);
    if (old == nullptr)
      return false;
    std::size_t n = old->delegates.size(), at = n;
    while (at > 0 && old->delegates[at - 1] != subscriber)
      --at;
    if (at == 0)
      return false;
    --at;
    Snapshot* next = nullptr;
    if (n > 1) {
      next = new Snapshot(nullptr, n - 1);
      for (std::size_t i = 0; i < n; ++i)
        if (i != at)
          next->Append(old->delegates[i]);
    }
    Publish(next);
    return true;
  }

  void Clear() {
    std::lock_guard lock(m_writeMutex);
    if (m_current.load(std::memory_order_relaxed) != nullptr)
      Publish(nullptr);
  }

  bool IsEmpty() const noexcept { return m_current.load(std::memory_order_acquire) == nullptr; }

  std::size_t Count() const {
    ReadGuard guard(*this);
    const Snapshot* s = m_current.load(std::memory_order_seq_cst);
    return s ? s->delegates.size() : 0;
  }

  // A copy of the current list, in order.
  std::vector<Ref<DelegateType>> GetSubscribers() const {
    ReadGuard guard(*this);
    const Snapshot* s = m_current.load(std::memory_order_seq_cst);
    return s ? s->delegates : std::vector<Ref<DelegateType>>();
  }

  // Calls every subscriber of the list as it stands now, in order, on this
  // thread. A subscriber's failure ends the raise and passes to the caller.
  void Raise(A... args) const {
    // An empty list needs no protection: nothing is read through it.
    if (m_current.load(std::memory_order_acquire) == nullptr)
      return;
    ReadGuard guard(*this);
    const Snapshot* s = m_current.load(std::memory_order_seq_cst);
    if (s == nullptr)
      return;
    for (const Entry& e : s->entries)
      e.invoke(e.target, args...);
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
    Snapshot* nextRetired = nullptr;
  };

  class ReadGuard {
  public:
    explicit ReadGuard(const Event& e) noexcept
        : m_counter(e.m_active[e.m_phase.load(std::memory_order_relaxed) & 1]) {
      // Announced before the list is loaded (both sequentially consistent),
      // so a writer that sees this counter empty also sees that this raise
      // cannot hold a list it replaced earlier.
      m_counter.fetch_add(1, std::memory_order_seq_cst);
    }
    ~ReadGuard() { m_counter.fetch_sub(1, std::memory_order_release); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

  private:
    std::atomic<std::uint32_t>& m_counter;
  };

  static void ReleaseChain(Snapshot*& list) {
    while (list != nullptr) {
      Snapshot* next = list->nextRetired;
      delete list;
      list = next;
    }
  }

  // Under m_writeMutex.
  void Publish(Snapshot* next) {
    Snapshot* old = m_current.exchange(next, std::memory_order_seq_cst);
    if (old != nullptr) {
      Snapshot*& retired = m_retired[m_phase.load(std::memory_order_relaxed) & 1];
      old->nextRetired = retired;
      retired = old;
    }
    // Twice: with no raise in progress this releases the list just replaced.
    if (TryAdvancePhase())
      TryAdvancePhase();
  }

  // Under m_writeMutex. From phase P to P+1, releasing what was retired in
  // P-1; possible once the raises counted in P-1's counter (the one P+1
  // reuses) are done.
  bool TryAdvancePhase() {
    std::uint32_t phase = m_phase.load(std::memory_order_relaxed);
    std::uint32_t reused = (phase + 1) & 1;
    if (m_active[reused].load(std::memory_order_seq_cst) != 0)
      return false;
    m_phase.store(phase + 1, std::memory_order_seq_cst);
    ReleaseChain(m_retired[reused]);
    return true;
  }

  std::atomic<Snapshot*> m_current{nullptr};
  mutable std::atomic<std::uint32_t> m_active[2]{};
  std::atomic<std::uint32_t> m_phase{0};
  Snapshot* m_retired[2]{};
  std::mutex m_writeMutex;
};

} // namespace fe
