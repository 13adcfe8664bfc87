/*
 * Implements a one-way switch to read-only: Freeze sets the flag once FreezeCore agrees, and
 * WritePreamble turns later changes away.
 */
#include "frontend/Freezable.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

namespace fe {

const Type& Freezable::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Windows", L"Freezable", TypeFlags::Abstract)
                                .Base<Object>()
                                .Build();
  return type;
}

void Freezable::Freeze() {
  if (m_frozen)
    return;
  if (!FreezeCore())
    throw InvalidOperationException(L"This Freezable cannot be frozen.");
  m_frozen = true;
}

Ref<Freezable> Freezable::GetAsFrozen() const {
  if (m_frozen)
    return std::const_pointer_cast<Freezable>(shared_from_this());
  // The copy starts unfrozen and is frozen here, so this object stays changeable; a refusal by
  // FreezeCore reaches the caller as InvalidOperationException.
  Ref<Freezable> copy = CloneCurrentValueCore();
  copy->Freeze();
  return copy;
}

void Freezable::WritePreamble() const {
  if (m_frozen)
    throw InvalidOperationException(L"Cannot set a property on object because it is in a read-only state.");
}

} // namespace fe
