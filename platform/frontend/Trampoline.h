#pragma once
#include "frontend/Delegate.h"
#include "frontend/Object.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace fe {

// Turns a delegate (a callable bound to one object) into a plain native
// function pointer, for native code that takes a function pointer and nothing
// else. Each signature has a fixed pool of Capacity entry functions, one per
// slot; slot i's function calls the delegate stored in slot i. A Trampoline
// holds a slot, and with it the delegate, until it is released (or
// destroyed); the pointer is valid that long. When every slot is taken the
// trampoline is empty and Get() is null.
//
// Acquiring and releasing are thread-safe. A call through the pointer must
// not overlap the release of its slot.
template <class Sig, std::size_t Capacity = 64> class Trampoline;

template <class R, class... A, std::size_t Capacity> class Trampoline<R(A...), Capacity> {
public:
  using FunctionPointer = R (*)(A...);
  using DelegateType = Delegate<R(A...)>;

  Trampoline() noexcept = default;
  explicit Trampoline(Ref<DelegateType> target) {
    if (target == nullptr)
      return;
    for (std::size_t i = 0; i < Capacity; ++i) {
      bool expected = false;
      if (s_slots[i].used.compare_exchange_strong(expected, true, std::memory_order_acquire)) {
        s_slots[i].target = std::move(target);
        m_slot = i;
        return;
      }
    }
  }
  Trampoline(Trampoline&& other) noexcept : m_slot(std::exchange(other.m_slot, kNone)) {}
  Trampoline& operator=(Trampoline&& other) noexcept {
    if (this != &other) {
      Release();
      m_slot = std::exchange(other.m_slot, kNone);
    }
    return *this;
  }
  ~Trampoline() { Release(); }

  // The native entry point, or null when the pool was exhausted.
  FunctionPointer Get() const noexcept { return m_slot == kNone ? nullptr : kEntries[m_slot]; }
  explicit operator bool() const noexcept { return m_slot != kNone; }

  // Frees the slot for reuse and lets go of the delegate.
  void Release() noexcept {
    if (m_slot == kNone)
      return;
    s_slots[m_slot].target.reset();
    s_slots[m_slot].used.store(false, std::memory_order_release);
    m_slot = kNone;
  }

  static constexpr std::size_t GetCapacity() noexcept { return Capacity; }

private:
  static constexpr std::size_t kNone = Capacity;

  struct Slot {
    std::atomic<bool> used{false};
    Ref<DelegateType> target;
  };

  template <std::size_t I> static R Entry(A... args) {
    return s_slots[I].target->Invoke(std::forward<A>(args)...);
  }

  template <std::size_t... I>
  static constexpr std::array<FunctionPointer, Capacity> MakeEntries(std::index_sequence<I...>) {
    return {&Entry<I>...};
  }

  static constexpr std::array<FunctionPointer, Capacity> kEntries =
      MakeEntries(std::make_index_sequence<Capacity>{});
  // Constant-initialised, so it exists before and outlives every dynamically
  // initialised object that might hold a trampoline.
  static inline Slot s_slots[Capacity]{};

  std::size_t m_slot = kNone;
};

} // namespace fe
