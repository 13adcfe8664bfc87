// The static operations of the list item twin; the class is generated.
#include "generated/twin/records/itemstate.h"

namespace KyCommonAPI::Consts {

uint64_t KySListItemInfoBase::GetSortIndexIgnore() {
  return 0;
}

bool KySListItemInfoBase::IsSortindexIgnore(uint64_t value) {
  return value == 0;
}

} // namespace KyCommonAPI::Consts
