#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fe {

namespace detail {

// The type-independent part of a SnapshotCell: values are held as const
// void* with the function that deletes them, so that this code and its
// vector are compiled once, not once per value type in every file that
// declares a cell.
class SnapshotCellCore {
public:
  SnapshotCellCore(const SnapshotCellCore&) = delete;
  SnapshotCellCore& operator=(const SnapshotCellCore&) = delete;

protected:
  using Deleter = void (*)(const void*) noexcept;

  explicit SnapshotCellCore(Deleter del) noexcept : m_delete(del) {}
  // The current value first, then the retired ones.
  ~SnapshotCellCore() {
    if (const void* current = m_current.load(std::memory_order_relaxed))
      m_delete(current);
    for (int i = 1; i >= 0; --i)
      Release(m_retired[i]);
  }

  class ReadGuard {
  public:
    explicit ReadGuard(const SnapshotCellCore& c) noexcept
        : m_counter(c.m_active[c.m_phase.load(std::memory_order_relaxed) & 1]) {
      m_counter.fetch_add(1, std::memory_order_seq_cst);
    }
    ~ReadGuard() { m_counter.fetch_sub(1, std::memory_order_release); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

  private:
    std::atomic<std::uint32_t>& m_counter;
  };

  const void* LoadForRead() const noexcept { return m_current.load(std::memory_order_seq_cst); }
  bool IsEmptyCore() const noexcept { return m_current.load(std::memory_order_acquire) == nullptr; }
  const void* PeekCore() const noexcept { return m_current.load(std::memory_order_relaxed); }

  // Takes next over (it may be null); deletes it if the bookkeeping fails.
  void PublishCore(const void* next) {
    std::vector<const void*>& retired = m_retired[m_phase.load(std::memory_order_relaxed) & 1];
    try {
      retired.reserve(retired.size() + 1);
    } catch (...) {
      if (next != nullptr)
        m_delete(next);
      throw;
    }
    const void* old = m_current.exchange(next, std::memory_order_seq_cst);
    if (old != nullptr)
      retired.push_back(old);
    if (TryAdvancePhase())
      TryAdvancePhase();
  }

private:
  bool TryAdvancePhase() {
    std::uint32_t phase = m_phase.load(std::memory_order_relaxed);
    std::uint32_t reused = (phase + 1) & 1;
    if (m_active[reused].load(std::memory_order_seq_cst) != 0)
      return false;
    m_phase.store(phase + 1, std::memory_order_seq_cst);
    std::vector<const void*> released = std::exchange(m_retired[reused], {});
    Release(released);
    return true;
  }

  void Release(std::vector<const void*>& values) noexcept {
    for (const void* v : values)
      m_delete(v);
    values.clear();
  }

  const Deleter m_delete;
  std::atomic<const void*> m_current{nullptr};
  mutable std::atomic<std::uint32_t> m_active[2]{};
  std::atomic<std::uint32_t> m_phase{0};
  std::vector<const void*> m_retired[2];
};

} // namespace detail

template <class T> class SnapshotCell : private detail::SnapshotCellCore {
public:
  SnapshotCell() noexcept : SnapshotCellCore(&DeleteValue) {}

  template <class F> decltype(auto) Read(F&& read) const {
    ReadGuard guard(*this);
    return std::forward<F>(read)(static_cast<const T*>(LoadForRead()));
  }

  bool IsEmpty() const noexcept { return IsEmptyCore(); }

  const T* Peek() const noexcept { return static_cast<const T*>(PeekCore()); }

  void Publish(std::unique_ptr<const T> next) { PublishCore(next.release()); }

private:
  static void DeleteValue(const void* p) noexcept { delete static_cast<const T*>(p); }
};

} // namespace fe
