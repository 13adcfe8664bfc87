// The resource keys of a material's favourite marker; the class is generated.
#include "generated/twin/records/casedetails.h"

namespace KyCommonAPI::Consts {

fe::String KySMaterial::GetMaterialFavoritDefinedKey() {
  return fe::String(L"IDI_MaterialFavorite80");
}

fe::String KySMaterial::GetMaterialFavoritUndefinedKey() {
  return fe::String(L"IDI_MaterialFavoriteUndefined80");
}

} // namespace KyCommonAPI::Consts
