#pragma once

template <class TCount> class NqReferenceCounter;

// Root of the objects shared by intrusive reference counting. An object is
// deleted through this base when its last strong reference goes.
class IReferenceCounted {
public:
  virtual ~IReferenceCounted() = default;

  virtual const NqReferenceCounter<unsigned int>& getReferenceCounter() const = 0;

protected:
  IReferenceCounted() = default;
  IReferenceCounted(const IReferenceCounted&) = default;
  IReferenceCounted& operator=(const IReferenceCounted&) = default;
};
