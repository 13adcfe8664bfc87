/*
 * Fills the marker strings with their fixed texts; GetIgnore goes through Get, so it too can
 * trigger construction.
 */
#include "model/native/KySStringTemplates.h"

KySStringTemplates::KySStringTemplates()
    : ignore(L"##ignore##"), controlSequence(L"##CTRL##"), groupIdSeparator(L"##groupIdSeparator##") {}

const KySStringTemplates& KySStringTemplates::Get() {
  static const KySStringTemplates instance;
  return instance;
}

CString KySStringTemplates::GetIgnore() {
  return Get().ignore;
}
