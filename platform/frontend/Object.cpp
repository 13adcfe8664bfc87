/*
 * Gives objects an address-based hash, in step with identity equality, and their type's full name
 * as text.
 */
#include "frontend/Object.h"

#include "frontend/Type.h"

#include <cstdint>

namespace fe {

std::int32_t Object::GetHashCode() const {
  auto a = reinterpret_cast<std::uintptr_t>(this);
  a ^= a >> 29;
  return static_cast<std::int32_t>(a ^ (a >> 32));
}

String Object::ToString() const {
  return GetType().FullName();
}

} // namespace fe
