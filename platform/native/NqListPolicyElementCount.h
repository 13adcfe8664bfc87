#pragma once

template <int iCounting, int iReserved> class NqListPolicyElementCount;

// Element counter of every list. Kept inline: it runs once per append.
template <> class NqListPolicyElementCount<1, 0> {
public:
  NqListPolicyElementCount() noexcept = default;

  unsigned int GetCount() const noexcept { return m_uiElementCount; }

protected:
  void incElementCount() noexcept { ++m_uiElementCount; }
  void decElementCount() noexcept { --m_uiElementCount; }
  // Takes over the other counter's value and leaves the other at 0.
  void absorbElementCount(NqListPolicyElementCount& rOther) noexcept {
    m_uiElementCount = rOther.m_uiElementCount;
    rOther.m_uiElementCount = 0;
  }

  unsigned int m_uiElementCount = 0;
};
