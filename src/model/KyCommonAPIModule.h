#pragma once
#include "frontend/Module.h"
#include "frontend/Type.h"

#include <span>

namespace KyCommonAPI {

// The module of the library's front-end types ("KyCommonAPI"): twins,
// enumerations, keys and the API classes. Lookups by name find every
// generated type, touched or not.
const fe::Module& KyCommonAPIModule();

// Written by the generator: the TypeOf functions of every generated twin type.
std::span<const fe::TypeGetter> GeneratedTypes();

} // namespace KyCommonAPI
