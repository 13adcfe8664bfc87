#pragma once

// Checking policy of a returned value; checks nothing here.
class NqCheckReturnPolicyAssert {};

// A returned value that records whether it was looked at.
template <class TValue, class TPolicy> class NqCheckReturn {
public:
  NqCheckReturn(TValue value) noexcept : m_value(value) {}
  NqCheckReturn(const NqCheckReturn& rOther) noexcept : m_value(rOther.m_value) {}
  NqCheckReturn& operator=(const NqCheckReturn&) = delete;
  ~NqCheckReturn() = default;

  // Reading the value marks it checked.
  operator TValue() const noexcept {
    m_bChecked = true;
    return m_value;
  }
  TValue GetValue() const noexcept { return static_cast<TValue>(*this); }
  bool IsChecked() const noexcept { return m_bChecked; }

private:
  TValue m_value;
  mutable bool m_bChecked = false;
};
