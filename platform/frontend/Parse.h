#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

#include <cstdint>

namespace fe {

// Decimal text to a 32-bit integer: white space around it and one leading
// sign allowed ("-0" is a valid unsigned zero). Absent text: ArgumentNullException
// ("s"); other text: FormatException; a value out of range: OverflowException.
std::int32_t ParseInt32(const String& s);
std::uint32_t ParseUInt32(const String& s);

// Text to a value of the enumeration: a member name (exact case), several
// names separated by commas (their values combined), or a decimal number
// (any value, member or not). White space around names is ignored.
// Absent text: ArgumentNullException ("value"); blank text or an unknown name:
// ArgumentException.
std::int64_t ParseEnum(const Type& enumType, const String& value);
template <class E> E ParseEnum(const String& value) {
  return static_cast<E>(ParseEnum(TypeOf<E>(), value));
}

} // namespace fe
