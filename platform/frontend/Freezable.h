#pragma once
#include "frontend/Object.h"

#include <memory>

namespace fe {

// An object that can be made read-only for good. A frozen object may be read
// from any thread; every change of a frozen object fails with
// InvalidOperationException. Frozen objects must be made with fe::New, so
// that GetAsFrozen can hand out the object itself.
class Freezable : public Object, public std::enable_shared_from_this<Freezable> {
public:
  FE_DECLARE_TYPE()

  bool IsFrozen() const noexcept { return m_frozen; }
  // Whether Freeze would succeed now.
  bool CanFreeze() const { return m_frozen || FreezeCore(); }
  // InvalidOperationException when the object cannot be frozen now.
  void Freeze();
  // The object itself when frozen, else a frozen copy of its current state.
  Ref<Freezable> GetAsFrozen() const;

protected:
  Freezable() = default;
  Freezable(const Freezable& other) : Object(other), std::enable_shared_from_this<Freezable>() {}
  Freezable& operator=(const Freezable&) = delete;

  // Whether the object's state allows freezing; true unless a class says not.
  virtual bool FreezeCore() const { return true; }
  // A new unfrozen object of the same class and current state.
  virtual Ref<Freezable> CloneCurrentValueCore() const = 0;
  // Every change starts here: InvalidOperationException when frozen.
  void WritePreamble() const;

private:
  bool m_frozen = false;
};

} // namespace fe
