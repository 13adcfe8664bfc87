/*
 * Gives nine kinds of boundary distinct codes between 17 and 31, so a reader can tell from the
 * character alone which part ends.
 */
#pragma once
#include "frontend/Type.h"

namespace KyCommonAPI {

// The separators of probe identifiers: control characters.
class KyPPIdConsts {
public:
  static constexpr wchar_t sepGrp = 29;
  static constexpr wchar_t sepCls = 17;
  static constexpr wchar_t sepMth = 18;
  static constexpr wchar_t sepId = 19;
  static constexpr wchar_t sepPart = 20;
  static constexpr wchar_t sepRE = 30;
  static constexpr wchar_t sepPath = 28;
  static constexpr wchar_t sepTid = 22;
  static constexpr wchar_t sepEnd = 31;

  static const fe::Type& TypeOf();

  // The constants are reached through the class name alone.
  KyPPIdConsts() = delete;
};

} // namespace KyCommonAPI
