#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fe {

// One immutable value that every change replaces as a whole, readable from
// any thread without a lock while a writer replaces it. Events keep their
// subscriber lists in one; so does anything that native threads read while the
// user-interface thread changes it.
//
// Reading takes no lock and allocates nothing. Writers must not overlap: the
// owner serialises them (a mutex, or one thread that alone writes).
//
// Reclamation: a read announces itself in one of two counters (chosen by the
// parity of a phase number) before it loads the value, and leaves it when it
// is done. A replaced value is retired in the current phase. A writer advances
// the phase only when the counter it is about to reuse has drained; a value
// retired in phase Q is released when the phase goes from Q+1 to Q+2, by which
// time both counters have been seen empty after it was replaced, so no read
// can still hold it. Without a read in progress a replaced value is released
// by the write that replaced it; otherwise by a later write or by the
// destructor.
template <class T> class SnapshotCell {
public:
  SnapshotCell() = default;
  SnapshotCell(const SnapshotCell&) = delete;
  SnapshotCell& operator=(const SnapshotCell&) = delete;
  // No read may run any more.
  ~SnapshotCell() { delete m_current.load(std::memory_order_relaxed); }

  // Calls read with the current value (null when there is none); the value
  // stays alive until read returns, whatever writers do meanwhile.
  template <class F> decltype(auto) Read(F&& read) const {
    ReadGuard guard(*this);
    return std::forward<F>(read)(static_cast<const T*>(m_current.load(std::memory_order_seq_cst)));
  }

  // A hint only: true when there was no value at the moment of the call.
  bool IsEmpty() const noexcept { return m_current.load(std::memory_order_acquire) == nullptr; }

  // For the writer: the current value, which only the writer can replace.
  const T* Peek() const noexcept { return m_current.load(std::memory_order_relaxed); }

  // For the writer: makes next (null for none) the current value and retires
  // the previous one.
  void Publish(std::unique_ptr<const T> next) {
    // The slot is made before the exchange, so that nothing can fail after it.
    std::vector<std::unique_ptr<const T>>& retired = m_retired[m_phase.load(std::memory_order_relaxed) & 1];
    retired.reserve(retired.size() + 1);
    const T* old = m_current.exchange(next.release(), std::memory_order_seq_cst);
    if (old != nullptr)
      retired.emplace_back(old);
    // Twice: with no read in progress this releases the value just replaced.
    if (TryAdvancePhase())
      TryAdvancePhase();
  }

private:
  class ReadGuard {
  public:
    explicit ReadGuard(const SnapshotCell& c) noexcept
        : m_counter(c.m_active[c.m_phase.load(std::memory_order_relaxed) & 1]) {
      // Announced before the value is loaded (both sequentially consistent),
      // so a writer that sees this counter empty also sees that this read
      // cannot hold a value it replaced earlier.
      m_counter.fetch_add(1, std::memory_order_seq_cst);
    }
    ~ReadGuard() { m_counter.fetch_sub(1, std::memory_order_release); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

  private:
    std::atomic<std::uint32_t>& m_counter;
  };

  // From phase P to P+1, releasing what was retired in P-1; possible once the
  // reads counted in P-1's counter (the one P+1 reuses) are done.
  bool TryAdvancePhase() {
    std::uint32_t phase = m_phase.load(std::memory_order_relaxed);
    std::uint32_t reused = (phase + 1) & 1;
    if (m_active[reused].load(std::memory_order_seq_cst) != 0)
      return false;
    m_phase.store(phase + 1, std::memory_order_seq_cst);
    // Released once the cell is consistent again: a value's destructor may
    // lead back into a write of this cell.
    std::vector<std::unique_ptr<const T>> released = std::exchange(m_retired[reused], {});
    return true;
  }

  std::atomic<const T*> m_current{nullptr};
  mutable std::atomic<std::uint32_t> m_active[2]{};
  std::atomic<std::uint32_t> m_phase{0};
  std::vector<std::unique_ptr<const T>> m_retired[2];
};

} // namespace fe
