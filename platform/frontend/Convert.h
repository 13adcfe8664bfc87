#pragma once
#include "frontend/Type.h"
#include "frontend/Value.h"

namespace fe {

// The front ends' general value conversion (Convert.ChangeType).
class Convert {
public:
  // The value as the target type:
  // - null stays null; a value the target accepts as it is (its own type, a
  //   derived class, any value for Object) stays unchanged;
  // - numbers convert between all widths; floating point to an integer rounds
  //   to the nearest, ties to even; a value outside the target's range raises
  //   OverflowException;
  // - texts parse as numbers (digits with an optional sign and, for floating
  //   targets, a point and an exponent: number formats are the same in every
  //   culture of this platform) or as "True"/"False" (any case), else
  //   FormatException; every value converts to a text by its text form;
  // - booleans and numbers convert both ways (non-zero is true, true is 1);
  // - characters convert to and from integers in their range;
  // - any other pair raises InvalidCastException.
  static Value ChangeType(const Value& value, const Type& target);
};

} // namespace fe
