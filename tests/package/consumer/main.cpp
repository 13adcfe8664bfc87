#include <KyCommonAPI.h>

// Builds against the installed headers and links the installed libraries:
// a record converts to its front-end twin.
int main() {
  KySProductInfo native;
  native.eProduct = EProduct::ePROD_Verivo;
  auto twin = KyCommonAPI::Marshal<KySProductInfo>::ToFrontEnd(native);
  return twin && twin->eProduct == KyCommonAPI::Consts::EProduct::ePROD_Verivo ? 0 : 1;
}
