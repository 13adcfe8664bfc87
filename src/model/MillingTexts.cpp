// The static texts of the milling twins; the classes are generated.
#include "generated/twin/records/milling.h"

namespace KyCommonAPI::Consts {

// The step menu marks the start and the end of an information sequence
// with these texts.
fe::String KySNewMillInfoParams::GetStepMenuInfoStartSequence() {
  return fe::String(L"<<");
}

fe::String KySNewMillInfoParams::GetStepMenuInfoStopSequence() {
  return fe::String(L">>");
}

// The key of a magazine position that holds no instrument.
fe::String KySDMUMagazine::GetNoInstrumentKey() {
  return fe::String(L"NO_INSTRUMENT");
}

} // namespace KyCommonAPI::Consts
