#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "base/NqRawMemory.h"

template <class T, int iOptions> class NqArrayPolicyConstructDefault;

// Elements that have no source are default-constructed.
template <class T> class NqArrayPolicyConstructDefault<T, 0> {
protected:
  static void construct(T* pElements, unsigned int uiCount) {
    for (unsigned int i = 0; i < uiCount; ++i) {
      ::new (static_cast<void*>(pElements + i)) T();
    }
  }
};

// Whether each thread keeps one freed buffer of NqArray<T> for the next array
// of that thread that needs one, and up to how many bytes. None is kept
// unless the element type's header says otherwise: a type whose arrays are
// made and dropped again and again (one per call) specialises this next to
// its definition, so that every user of its arrays sees the same answer.
template <class T> struct NqArrayKeptBuffer { static constexpr std::size_t uiMaxBytes = 0; };

// The buffer a thread keeps for the arrays of one element type. It is
// trivially destructible, so that an array destroyed late in a thread's (or
// the process's) end still finds it; the guard, made with the first kept
// buffer, gives the buffer back when the thread ends and closes the slot.
struct NqArrayKeptBufferSlot {
  void* pBuffer = nullptr;
  std::size_t uiBytes = 0;
  bool bClosed = false;

  struct Guard {
    NqArrayKeptBufferSlot* pSlot;
    ~Guard() {
      NqRawMemory::Release(std::exchange(pSlot->pBuffer, nullptr));
      pSlot->bClosed = true;
    }
  };
};

template <class T, int iOptions, class TConstructPolicy> class NqArrayEx;

// Contiguous growable array; elements live in place in a raw buffer that
// doubles (or grows by a fixed step) when full.
template <class T>
class NqArrayEx<T, 0, NqArrayPolicyConstructDefault<T, 0>> : private NqArrayPolicyConstructDefault<T, 0> {
  static_assert(alignof(T) <= alignof(std::max_align_t), "buffers come from malloc");

public:
  NqArrayEx() noexcept = default;
  // uiGrowBy 0 doubles the capacity on growth.
  explicit NqArrayEx(unsigned int uiGrowBy) noexcept : m_uiGrowBy(uiGrowBy) {}
  NqArrayEx(const NqArrayEx&) = delete;
  NqArrayEx& operator=(const NqArrayEx&) = delete;
  // Takes over the buffer and the elements; the source is left empty, without
  // a buffer, keeping only its step. Lets an array be returned by value.
  NqArrayEx(NqArrayEx&& rrOther) noexcept
      : m_pData(std::exchange(rrOther.m_pData, nullptr)), m_pEnd(std::exchange(rrOther.m_pEnd, nullptr)),
        m_uiCount(std::exchange(rrOther.m_uiCount, 0u)),
        m_uiAllocCount(std::exchange(rrOther.m_uiAllocCount, 0u)), m_uiGrowBy(rrOther.m_uiGrowBy) {}
  NqArrayEx& operator=(NqArrayEx&&) = delete;

  unsigned int GetCount() const noexcept { return m_uiCount; }
  unsigned int GetAllocCount() const noexcept { return m_uiAllocCount; }
  unsigned int GetGrowBy() const noexcept { return m_uiGrowBy; }
  T* GetData() noexcept { return elements(); }
  const T* GetData() const noexcept { return elements(); }
  const T* GetEnd() const noexcept { return m_pEnd; }
  T& operator[](unsigned int uiIndex) noexcept { return elements()[uiIndex]; }
  const T& operator[](unsigned int uiIndex) const noexcept { return elements()[uiIndex]; }

  // Appends by move construction; true when the buffer had to grow for it.
  bool addTail(T&& rrNewElement) {
    if (m_uiCount != m_uiAllocCount) [[likely]] {
      T* pNew = ::new (static_cast<void*>(elements() + m_uiCount)) T(std::move(rrNewElement));
      ++m_uiCount;
      m_pEnd = pNew + 1; // setEnd() with a count above 0
      return false;
    }
    addTailGrowing(std::move(rrNewElement));
    return true;
  }

  // Appends an element made in place from the arguments, or without any
  // default-constructed (the construction policy), and returns it. Grows as
  // addTail does. Spares the caller a temporary and its move.
  template <class... TArgs> T& addTailInPlace(TArgs&&... args) {
    if (m_uiCount == m_uiAllocCount) [[unlikely]] {
      growForTail();
    }
    T* pNew = elements() + m_uiCount;
    if constexpr (sizeof...(TArgs) == 0) {
      this->construct(pNew, 1);
    } else {
      ::new (static_cast<void*>(pNew)) T(std::forward<TArgs>(args)...);
    }
    ++m_uiCount;
    m_pEnd = pNew + 1; // setEnd() with a count above 0
    return *pNew;
  }

  // Destroys all elements; the buffer stays.
  void RemoveAll() noexcept {
    destroy(elements(), m_uiCount);
    m_uiCount = 0;
    setEnd();
  }

  // Frees the buffer; the caller has emptied the array.
  void deallocate() noexcept {
    releaseBuffer(m_pData, m_uiAllocCount);
    m_pData = nullptr;
    m_uiAllocCount = 0;
  }

  // Replaces the buffer by one of the given capacity, moving the elements.
  // The new buffer is obtained before anything changes, so that a failed
  // allocation (std::bad_alloc) leaves buffer, elements and capacity as they were.
  void enlarge(unsigned int uiNewMemoryElementCount) {
    if (m_pData || m_uiCount != 0) [[unlikely]] {
      grow(uiNewMemoryElementCount);
      return;
    }
    // The first buffer of an empty array: nothing to move or construct, and
    // the end is null already.
    m_pData = allocateBuffer(uiNewMemoryElementCount);
    m_uiAllocCount = uiNewMemoryElementCount;
  }

  // The capacity after the next growth.
  unsigned int getNewAllocCount() const {
    const std::uint64_t uiNext = m_uiGrowBy != 0       ? std::uint64_t{m_uiAllocCount} + m_uiGrowBy
                                 : m_uiAllocCount == 0 ? 1
                                                       : std::uint64_t{m_uiAllocCount} * 2;
    if (uiNext > 0xFFFFFFFFu) {
      throw std::bad_alloc();
    }
    return static_cast<unsigned int>(uiNext);
  }

  // Creates the buffer for the current capacity when there is none.
  void allocate() {
    if (!m_pData) {
      m_pData = allocateBuffer(m_uiAllocCount);
    }
  }

  void setEnd() noexcept { m_pEnd = m_uiCount > 0 ? elements() + m_uiCount : nullptr; }

  // Frees the buffer that this thread keeps for arrays of T, if any.
  static void releaseKeptBuffer() noexcept {
    if constexpr (kKeptBytes > 0) {
      NqRawMemory::Release(std::exchange(keptBuffer().pBuffer, nullptr));
    }
  }

protected:
  ~NqArrayEx() = default;

  // RemoveAll() and deallocate() for an array that is going away: its
  // fields are not reset.
  void destroyAndDeallocate() noexcept {
    destroy(elements(), m_uiCount);
    releaseBuffer(m_pData, m_uiAllocCount);
  }

private:
  // addTail() into a full buffer. Out of line, as growing is rare, so that
  // the append itself stays small enough to be inlined.
  [[gnu::noinline]] void addTailGrowing(T&& rrNewElement) {
    // The source may be an element of this array, which growing moves away.
    T element(std::move(rrNewElement));
    enlarge(getNewAllocCount());
    ::new (static_cast<void*>(elements() + m_uiCount)) T(std::move(element));
    ++m_uiCount;
    setEnd();
  }

  // The growth of addTailInPlace(), out of line as in addTail().
  [[gnu::noinline]] void growForTail() { enlarge(getNewAllocCount()); }

  // enlarge() of an array that has a buffer or elements.
  [[gnu::noinline]] void grow(unsigned int uiNewMemoryElementCount) {
    if (uiNewMemoryElementCount < m_uiCount) {
      uiNewMemoryElementCount = m_uiCount; // never cut off live elements
    }
    unsigned char* pNewData = allocateBuffer(uiNewMemoryElementCount);
    T* pNew = reinterpret_cast<T*>(pNewData);
    T* pOld = elements();
    if (pOld) {
      unsigned int uiMoved = 0;
      try {
        for (; uiMoved < m_uiCount; ++uiMoved) {
          ::new (static_cast<void*>(pNew + uiMoved)) T(std::move(pOld[uiMoved]));
        }
      } catch (...) {
        destroy(pNew, uiMoved);
        releaseBuffer(pNewData, uiNewMemoryElementCount);
        throw;
      }
      destroy(pOld, m_uiCount);
      releaseBuffer(m_pData, m_uiAllocCount);
    } else {
      try {
        this->construct(pNew, m_uiCount);
      } catch (...) {
        releaseBuffer(pNewData, uiNewMemoryElementCount);
        throw;
      }
    }
    m_pData = pNewData;
    m_uiAllocCount = uiNewMemoryElementCount;
    m_pEnd = nullptr;
  }

  T* elements() const noexcept { return reinterpret_cast<T*>(m_pData); }

  static void destroy(T* pElements, unsigned int uiCount) noexcept {
    for (T* p = pElements; p != pElements + uiCount; ++p) {
      p->~T();
    }
  }

  static constexpr std::size_t kKeptBytes = NqArrayKeptBuffer<T>::uiMaxBytes;

  static NqArrayKeptBufferSlot& keptBuffer() noexcept {
    // Constant-initialised: no guard on the way in.
    static thread_local NqArrayKeptBufferSlot tls_slot;
    return tls_slot;
  }

  // A zero-filled buffer for uiCount elements; null for none. The thread's
  // kept buffer when it is large enough, else one from the raw heap.
  static unsigned char* allocateBuffer(unsigned int uiCount) {
    if (uiCount == 0) [[unlikely]] {
      return nullptr;
    }
    void* p = nullptr;
    if constexpr (kKeptBytes > 0) {
      NqArrayKeptBufferSlot& rSlot = keptBuffer();
      if (rSlot.pBuffer && rSlot.uiBytes >= std::size_t{uiCount} * sizeof(T)) [[likely]] {
        p = std::exchange(rSlot.pBuffer, nullptr);
      }
    }
    if (!p) [[unlikely]] {
      p = allocateFromHeap(uiCount);
    }
    zeroFill(static_cast<unsigned char*>(p), uiCount);
    return static_cast<unsigned char*>(p);
  }

  [[gnu::noinline]] static void* allocateFromHeap(unsigned int uiCount) {
    void* p = NqRawMemory::Allocate(std::size_t{uiCount} * sizeof(T));
    if (!p) {
      throw std::bad_alloc();
    }
    return p;
  }

  // Zero-fills uiCount elements. A few of them are cleared with stores of
  // their known size in place, the common case of the short arrays that
  // are made again and again, without a call.
  static void zeroFill(unsigned char* p, unsigned int uiCount) noexcept {
    if (uiCount <= 4) [[likely]] {
      for (unsigned int i = 0; i < uiCount; ++i) {
        std::memset(p + std::size_t{i} * sizeof(T), 0, sizeof(T));
      }
    } else {
      std::memset(p, 0, std::size_t{uiCount} * sizeof(T));
    }
  }

  // Frees a buffer of uiCount elements, or keeps it for the thread's next
  // array when the element type allows it. Of two buffers the larger is
  // kept, so that a small one (an array that grew past it) does not hold the
  // place of the size the thread's arrays need.
  static void releaseBuffer(unsigned char* p, unsigned int uiCount) noexcept {
    if constexpr (kKeptBytes > 0) {
      const std::size_t uiBytes = std::size_t{uiCount} * sizeof(T);
      NqArrayKeptBufferSlot& rSlot = keptBuffer();
      if (p && uiBytes <= kKeptBytes && !rSlot.bClosed) [[likely]] {
        if (!rSlot.pBuffer) [[likely]] {
          keepBuffer(rSlot, p, uiBytes);
          return;
        }
        if (rSlot.uiBytes < uiBytes) {
          void* pSmaller = std::exchange(rSlot.pBuffer, p);
          rSlot.uiBytes = uiBytes;
          NqRawMemory::Release(pSmaller);
          return;
        }
      }
    }
    NqRawMemory::Release(p);
  }

  static void keepBuffer(NqArrayKeptBufferSlot& rSlot, void* p, std::size_t uiBytes) noexcept {
    // Made with the first kept buffer; gives it back when the thread ends.
    static thread_local NqArrayKeptBufferSlot::Guard tls_guard{&rSlot};
    (void)tls_guard;
    rSlot.pBuffer = p;
    rSlot.uiBytes = uiBytes;
  }

  unsigned char* m_pData = nullptr;
  T* m_pEnd = nullptr;
  unsigned int m_uiCount = 0;
  unsigned int m_uiAllocCount = 0;
  unsigned int m_uiGrowBy = 0;
};

template <class T> class NqArray : public NqArrayEx<T, 0, NqArrayPolicyConstructDefault<T, 0>> {
public:
  using NqArrayEx<T, 0, NqArrayPolicyConstructDefault<T, 0>>::NqArrayEx;
  NqArray() noexcept = default;
  NqArray(NqArray&&) noexcept = default;

  ~NqArray() {
    if (this->GetData()) {
      this->destroyAndDeallocate();
    }
  }
};
