#pragma once

#include "runtime/KyERuntimeChoice.h"

#include <concepts>
#include <memory>

class NqRTTI;

// Base of every native run-time message. The library allocates each message
// with new and releases it only through the virtual destructor; Post and Send
// hand the message to the run time its class is bound to (KyERuntimeChoice).
class KyCRTMessageBase {
public:
  virtual const NqRTTI& GetRTTI() const = 0;
  virtual ~KyCRTMessageBase();
  virtual bool operator==(const KyCRTMessageBase& other) const = 0;
  virtual bool operator!=(const KyCRTMessageBase& other) const;
  virtual void Post() const;
  virtual void Send() const;

  // A copy of the whole message, for the run time to keep what was posted or
  // sent beyond the call.
  virtual std::unique_ptr<KyCRTMessageBase> Clone() const = 0;

  KyERuntimeChoice GetRuntimeChoice() const { return m_eRuntimeChoice; }

protected:
  explicit KyCRTMessageBase(KyERuntimeChoice eRuntimeChoice = KyERuntimeChoice::eRC_ProductSwitch)
      : m_eRuntimeChoice(eRuntimeChoice) {}
  KyCRTMessageBase(const KyCRTMessageBase&) = default;
  KyCRTMessageBase& operator=(const KyCRTMessageBase&) = default;

private:
  KyERuntimeChoice m_eRuntimeChoice;
};

// Comparisons of two concrete messages go through the virtual operators of the
// base. Without these, a == b of two derived messages also finds b == a
// (rewritten), and the two member candidates tie on their conversions.
template <class A, class B>
requires std::derived_from<A, KyCRTMessageBase> && std::derived_from<B, KyCRTMessageBase>
bool operator==(const A& a, const B& b) {
  return static_cast<const KyCRTMessageBase&>(a).operator==(b);
}
template <class A, class B>
requires std::derived_from<A, KyCRTMessageBase> && std::derived_from<B, KyCRTMessageBase>
bool operator!=(const A& a, const B& b) {
  return static_cast<const KyCRTMessageBase&>(a).operator!=(b);
}
