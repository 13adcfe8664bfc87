// The hand-written one-off of the test schema's hooked record.
#include "generated/marshal/testing/policies.h"

namespace KyCommonAPI::Hooks {

fe::Ref<Consts::KyTestHooked> TestHookedToFrontEnd(const ::KyTestHooked& native) {
  auto twin = fe::New<Consts::KyTestHooked>();
  twin->m_iNumber = native.m_iNumber * 10;
  return twin;
}

} // namespace KyCommonAPI::Hooks
