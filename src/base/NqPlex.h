#pragma once
#include <cstddef>
#include <cstdint>

#include "base/NqRawMemory.h"

template <std::size_t ElementSize, int iOptions, class TSize> struct NqPlex;

// One block of slots: a link to the next older block followed by the slots,
// in one raw allocation. No constructor runs on the slots.
template <std::size_t ElementSize> struct NqPlex<ElementSize, 0, unsigned int> {
  NqPlex* m_pNext;

  // A block never exceeds 2^32 - 1 bytes.
  static constexpr unsigned int MaxElementCount() noexcept {
    return static_cast<unsigned int>((std::uint64_t{0xFFFFFFFFu} - sizeof(NqPlex*)) / ElementSize);
  }

  static constexpr std::size_t BytesFor(unsigned int uiElementCount) noexcept {
    return sizeof(NqPlex*) + std::size_t{uiElementCount} * ElementSize;
  }

  unsigned char* Slots() noexcept { return reinterpret_cast<unsigned char*>(this) + sizeof(NqPlex*); }

  // Allocates the slots for uiElementCount elements in front of rpHead. A
  // count above the per-block cap is split into full blocks of the cap and a
  // remainder block, which becomes the newest. Returns false when a block
  // could not be allocated; blocks allocated before stay in the chain.
  static bool Create(NqPlex*& rpHead, unsigned int uiElementCount) noexcept {
    return CreateSplit(rpHead, uiElementCount, MaxElementCount());
  }

  // Create with an explicit cap, so that the split can be shown with small blocks.
  static bool CreateSplit(NqPlex*& rpHead, unsigned int uiElementCount, unsigned int uiCap) noexcept {
    if (uiElementCount > uiCap) {
      const unsigned int uiFullBlocks = (uiElementCount - uiCap + uiCap - 1) / uiCap;
      for (unsigned int i = 0; i < uiFullBlocks; ++i) {
        if (!Link(rpHead, uiCap)) {
          return false;
        }
        uiElementCount -= uiCap;
      }
    }
    return uiElementCount == 0 || Link(rpHead, uiElementCount);
  }

  // The number of blocks that Create makes for a request, and the slots of
  // the newest of them.
  static unsigned int BlockCount(unsigned int uiElementCount, unsigned int uiCap) noexcept {
    return uiElementCount == 0 ? 0 : (uiElementCount - 1) / uiCap + 1;
  }
  static unsigned int NewestBlockCount(unsigned int uiElementCount, unsigned int uiCap) noexcept {
    const unsigned int uiBlocks = BlockCount(uiElementCount, uiCap);
    return uiBlocks == 0 ? 0 : uiElementCount - (uiBlocks - 1) * uiCap;
  }

  static void FreeChain(NqPlex* pHead) noexcept {
    while (pHead) {
      NqPlex* pNext = pHead->m_pNext;
      NqRawMemory::Release(pHead);
      pHead = pNext;
    }
  }

private:
  static bool Link(NqPlex*& rpHead, unsigned int uiElementCount) noexcept {
    void* pMemory = NqRawMemory::Allocate(BytesFor(uiElementCount));
    if (!pMemory) {
      return false;
    }
    NqPlex* pPlex = static_cast<NqPlex*>(pMemory);
    pPlex->m_pNext = rpHead;
    rpHead = pPlex;
    return true;
  }
};
