#pragma once

#include "runtime/KyERuntimeChoice.h"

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
