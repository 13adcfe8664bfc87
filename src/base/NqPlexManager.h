#pragma once
#include <array>
#include <cstdint>
#include <new>
#include <string_view>
#include <utility>

#include "base/INonCopyable.h"
#include "base/NqCriticalSectionPolicy.h"
#include "base/NqPlex.h"
#include "base/NqTypeName.h"
#include "native/NqException.h"

template <class TNode, int iLocking, int iOptions, class TSize> class NqPlexManager;

// Where the allocator reports its failures from.
inline constexpr const char* kNqPlexManagerSourceFile = "sources\\core\\nqfoundation\\nqplexmanager";
inline constexpr unsigned int kNqPlexManagerConstructorLine = 188;
inline constexpr unsigned int kNqPlexManagerGrowthLine = 313;

// Fixed-size slot allocator behind the lists. Slots are carved from blocks of
// a growing size (first block uiBlockSize, then 1.5 times the previous,
// truncated); released slots are reused last in, first out; blocks go back to
// the heap only when the allocator dies. Takes no lock.
template <class TNode>
class NqPlexManager<TNode, 0, 0, unsigned int> : public INonCopyable, private NqCriticalSectionPolicy<0> {
public:
  using Plex = NqPlex<sizeof(TNode), 0, unsigned int>;

  // The function texts of the two throw sites, for example
  // "NqPlexManager<class NqNodeLinked<int,1>,0,0,unsigned int>::getFreeElement".
  static constexpr std::array<std::string_view, 3> kConstructorTextParts{
      "NqPlexManager<", NqTypeName<TNode>::text, ",0,0,unsigned int>::NqPlexManager"};
  static constexpr std::array<std::string_view, 3> kGrowthTextParts{"NqPlexManager<", NqTypeName<TNode>::text,
                                                                    ",0,0,unsigned int>::getFreeElement"};
  static constexpr auto kConstructorText = NqJoinTypeText<kConstructorTextParts>();
  static constexpr auto kGrowthText = NqJoinTypeText<kGrowthTextParts>();

  explicit NqPlexManager(unsigned int uiBlockSize) : m_uiBlockSize(uiBlockSize) {
    if (uiBlockSize == 0) {
      throw NqExceptionContainer(kNqPlexManagerSourceFile, kNqPlexManagerConstructorLine,
                                 kConstructorText.c_str());
    }
  }

  // Elements still alive in the blocks are not destroyed: their lists have
  // destroyed them before letting go of the allocator.
  ~NqPlexManager() override { Plex::FreeChain(m_pPlexHead); }

  // A slot with its element built in place from args: with none, zero-filled
  // and default-constructed (CreateNewElement<>() or CreateNewElement()).
  template <class... Args> TNode& CreateNewElement(Args&&... args) {
    void* pSlot = getFreeElement();
    try {
      // Value-initialisation with no arguments zero-fills the whole slot,
      // links included, and then runs the element's default constructor.
      return *::new (pSlot) TNode(std::forward<Args>(args)...);
    } catch (...) {
      pushFree(pSlot);
      throw;
    }
  }

  // Destroys the node's element and takes the slot back for reuse.
  void ReleaseElement(TNode& rElement) noexcept {
    rElement.~TNode();
    pushFree(&rElement);
  }

  unsigned int GetBlockSize() const noexcept { return m_uiBlockSize; }
  unsigned int GetFixedBlockSize() const noexcept { return m_uiFixedBlockSize; }
  unsigned int GetPlexCount() const noexcept { return m_uiPlexCount; }

  // Element count of the next block.
  unsigned int getNewPlexSize() const noexcept {
    if (m_uiFixedBlockSize != 0) {
      return m_uiFixedBlockSize;
    }
    unsigned int uiSize = m_uiBlockSize;
    for (unsigned int i = 0; i < m_uiPlexCount; ++i) {
      // The size is rounded to single precision first, the product formed in
      // double precision; a size beyond 32 bits saturates instead of wrapping.
      const double dNext =
          static_cast<double>(static_cast<float>(uiSize)) * static_cast<double>(m_fGrowFactor);
      uiSize = dNext >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<unsigned int>(dNext);
    }
    return uiSize;
  }

private:
  struct FreeSlot {
    FreeSlot* m_pNext;
  };
  static_assert(alignof(TNode) <= alignof(void*), "slots follow a pointer-sized block header");

  void pushFree(void* pSlot) noexcept { m_pFreeList = ::new (pSlot) FreeSlot{m_pFreeList}; }

  // A raw slot, growing by one block first when none is free.
  void* getFreeElement() {
    if (!m_pFreeList) {
      grow();
    }
    FreeSlot* pSlot = m_pFreeList;
    m_pFreeList = pSlot->m_pNext;
    return pSlot;
  }

  void grow() {
    const unsigned int uiCount = getNewPlexSize();
    const bool bCreated = uiCount != 0 && Plex::Create(m_pPlexHead, uiCount);
    // The step counts even when it fails, so that a retry asks for the next size.
    ++m_uiPlexCount;
    if (!bCreated) {
      // Blocks of a split request that did come in stay in the chain, unused,
      // until the allocator dies.
      throw NqExceptionContainer(kNqPlexManagerSourceFile, kNqPlexManagerGrowthLine, kGrowthText.c_str());
    }
    // Lowest slot first, so the highest slot of a block is handed out first.
    const unsigned int uiCap = Plex::MaxElementCount();
    unsigned int uiSlots = Plex::NewestBlockCount(uiCount, uiCap);
    Plex* pPlex = m_pPlexHead;
    for (unsigned int uiBlocks = Plex::BlockCount(uiCount, uiCap); uiBlocks > 0; --uiBlocks) {
      unsigned char* pSlot = pPlex->Slots();
      for (unsigned int i = 0; i < uiSlots; ++i, pSlot += sizeof(TNode)) {
        pushFree(pSlot);
      }
      pPlex = pPlex->m_pNext;
      uiSlots = uiCap;
    }
  }

  Plex* m_pPlexHead = nullptr;
  FreeSlot* m_pFreeList = nullptr;
  unsigned int m_uiBlockSize;
  unsigned int m_uiFixedBlockSize = 0;
  unsigned int m_uiPlexCount = 0;
  float m_fGrowFactor = 1.5f;
};
