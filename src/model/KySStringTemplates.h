#pragma once
#include "frontend/Object.h"
#include "frontend/String.h"

namespace KyCommonAPI::Consts {

// The marker strings of the records, front-end form. Comparisons are ordinal;
// an absent text is no marker.
class KySStringTemplates : public fe::Object {
public:
  FE_DECLARE_TYPE()

  fe::String ignore = GetIgnore();
  fe::String controlSequence = GetControlSequence();
  fe::String groupIdSeparator = GetGroupIdSeparator();

  KySStringTemplates() = default;

  static bool IsIgnore(const fe::String& str);
  static bool IsControlSequence(const fe::String& ctrl);
  static bool IsGroupIdSeparator(const fe::String& str);
  static fe::String GetIgnore();
  static fe::String GetControlSequence();
  static fe::String GetGroupIdSeparator();
  // The empty text for the ignore marker; anything else (absent included) unchanged.
  static fe::String StripIgnore(const fe::String& str);
};

} // namespace KyCommonAPI::Consts
