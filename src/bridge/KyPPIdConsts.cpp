/*
 * Describes the separator class to the front end's type system by listing its nine constants under
 * their own names, on top of the front end's object base.
 */
#include "bridge/KyPPIdConsts.h"

#include "model/KyCommonAPIModule.h"
#include "frontend/TypeBuilder.h"

namespace KyCommonAPI {

const fe::Type& KyPPIdConsts::TypeOf() {
  // Built on the first call and kept for the life of the program; C++ makes that first build
  // happen once even when threads race. Abstract with Sealed says the same as the deleted
  // constructor: no instances.
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyPPIdConsts",
                                                fe::TypeFlags::Abstract | fe::TypeFlags::Sealed)
                                    .Base<fe::Object>()
                                    .Field<&KyPPIdConsts::sepGrp>(L"sepGrp")
                                    .Field<&KyPPIdConsts::sepCls>(L"sepCls")
                                    .Field<&KyPPIdConsts::sepMth>(L"sepMth")
                                    .Field<&KyPPIdConsts::sepId>(L"sepId")
                                    .Field<&KyPPIdConsts::sepPart>(L"sepPart")
                                    .Field<&KyPPIdConsts::sepRE>(L"sepRE")
                                    .Field<&KyPPIdConsts::sepPath>(L"sepPath")
                                    .Field<&KyPPIdConsts::sepTid>(L"sepTid")
                                    .Field<&KyPPIdConsts::sepEnd>(L"sepEnd")
                                    .Build();
  return type;
}

} // namespace KyCommonAPI
