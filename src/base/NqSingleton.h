#pragma once
#include <atomic>
#include <mutex>

// The one process-wide instance of a native class, created on first access.
// T may keep its constructor private and befriend NqSingleton<T>.
template <class T> class NqSingleton {
public:
  static T& GetInstance() {
    T* pInstance = s_pInstance.load(std::memory_order_acquire);
    if (!pInstance) {
      std::lock_guard<std::mutex> lock(s_mutex);
      pInstance = s_pInstance.load(std::memory_order_relaxed);
      if (!pInstance) {
        // Owned by the singleton for the rest of the process (or until a test
        // destroys it), hence the plain new.
        pInstance = new T();
        s_pInstance.store(pInstance, std::memory_order_release);
      }
    }
    return *pInstance;
  }

  // Whether the instance exists; never creates it.
  static bool HasInstance() noexcept { return s_pInstance.load(std::memory_order_acquire) != nullptr; }

  // Test seam for stand-ins and tests: destroys the instance, so the next
  // GetInstance() creates a fresh one.
  static void DestroyInstance() {
    std::lock_guard<std::mutex> lock(s_mutex);
    delete s_pInstance.exchange(nullptr, std::memory_order_acq_rel);
  }

private:
  static inline std::atomic<T*> s_pInstance{nullptr};
  static inline std::mutex s_mutex;
};
