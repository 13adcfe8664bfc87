#pragma once

#include "base/IReferenceCounted.h"
#include "base/NqReferenceCounter.h"

// A payload that messages hold through NqSmartPointer: TBase (a record or
// value payload) made reference-counted. Copies of a message share one
// payload; a payload never changes after it is built, so sharing is safe.
template <class TBase> class KyCSharedPayloadT : public TBase, public IReferenceCounted {
public:
  using TBase::TBase;

  const NqReferenceCounter<unsigned int>& getReferenceCounter() const override { return m_Counter; }

  bool operator==(const KyCSharedPayloadT& other) const {
    return static_cast<const TBase&>(*this) == static_cast<const TBase&>(other);
  }

private:
  NqReferenceCounter<unsigned int> m_Counter;
};
