#pragma once
#include "base/NqArray.h"
#include "runtime/KyCRTVariant.h"

#include <string>

extern "C" {
#include <lua.h>
}

// The engine side of the hand-over, in front of real Lua: a native entry
// point becomes a Lua C function under its full name, "a.b.f" as the field f
// of the nested tables a and a.b. Script numbers go as doubles (tag 6),
// booleans as tag 1, strings as tag 8 and everything else as nil (tag 0);
// results come back by their tags. A failure of the entry point becomes a
// Lua error carrying its text, raised only after the adapter's own C++
// objects are gone, because Lua unwinds with longjmp.
namespace LuaAdapter {

using EntryPoint = NqArray<KyCRTVariant> (*)(NqArray<KyCRTVariant>&);

void Place(lua_State* L, const std::wstring& sFullName, EntryPoint pfn);

// Runs a chunk; the error text, or empty on success.
std::string Run(lua_State* L, const char* pszChunk);

} // namespace LuaAdapter
