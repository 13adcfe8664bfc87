// The operations of the range twin; the class is generated.
#include "generated/twin/records/range.h"

namespace KyCommonAPI::Consts {

// A range whose bounds and value are all exactly zero was never filled in.
// NaN compares unequal to 0.0, so a range holding one counts as valid.
bool KySRangeInfo::IsValid() const {
  return !(m_dMinimum == 0.0 && m_dMaximum == 0.0 && m_dValue == 0.0);
}

bool KySRangeInfo::IsPrecisionIgnore() const {
  return m_iPrecision == -1;
}

} // namespace KyCommonAPI::Consts
