#include "model/KySStringTemplates.h"

#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"

namespace KyCommonAPI::Consts {

namespace {
// Made once; copies share the text.
const fe::String& IgnoreText() {
  static const fe::String text(L"##ignore##");
  return text;
}
const fe::String& ControlSequenceText() {
  static const fe::String text(L"##CTRL##");
  return text;
}
const fe::String& GroupIdSeparatorText() {
  static const fe::String text(L"##groupIdSeparator##");
  return text;
}
} // namespace

const fe::Type& KySStringTemplates::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KySStringTemplates")
          .Base<fe::Object>()
          .Constructor<KySStringTemplates>()
          .Field<&KySStringTemplates::ignore>(L"ignore")
          .Field<&KySStringTemplates::controlSequence>(L"controlSequence")
          .Field<&KySStringTemplates::groupIdSeparator>(L"groupIdSeparator")
          .Method<&KySStringTemplates::IsIgnore>(L"IsIgnore")
          .Method<&KySStringTemplates::IsControlSequence>(L"IsControlSequence")
          .Method<&KySStringTemplates::GetControlSequence>(L"GetControlSequence")
          .Method<&KySStringTemplates::IsGroupIdSeparator>(L"IsGroupIdSeparator")
          .Method<&KySStringTemplates::GetGroupIdSeparator>(L"GetGroupIdSeparator")
          .Method<&KySStringTemplates::GetIgnore>(L"GetIgnore")
          .Method<&KySStringTemplates::StripIgnore>(L"StripIgnore")
          .Build();
  return type;
}

bool KySStringTemplates::IsIgnore(const fe::String& str) {
  return str == IgnoreText();
}
bool KySStringTemplates::IsControlSequence(const fe::String& ctrl) {
  return ctrl == ControlSequenceText();
}
bool KySStringTemplates::IsGroupIdSeparator(const fe::String& str) {
  return str == GroupIdSeparatorText();
}
fe::String KySStringTemplates::GetIgnore() {
  return IgnoreText();
}
fe::String KySStringTemplates::GetControlSequence() {
  return ControlSequenceText();
}
fe::String KySStringTemplates::GetGroupIdSeparator() {
  return GroupIdSeparatorText();
}

fe::String KySStringTemplates::StripIgnore(const fe::String& str) {
  return IsIgnore(str) ? fe::String::Empty : str;
}

} // namespace KyCommonAPI::Consts
