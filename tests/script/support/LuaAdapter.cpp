#include "LuaAdapter.h"

#include "native/AnsiCodePage.h"
#include "native/Utf8Text.h"

#include <cstdint>
#include <exception>
#include <string>

extern "C" {
#include <lauxlib.h>
}

namespace LuaAdapter {

namespace {

void PushResult(lua_State* L, const KyCRTVariant& v) {
  switch (v.GetType()) {
  case KyCRTVariant::eVT_Bool:
    lua_pushboolean(L, static_cast<const bool&>(v) ? 1 : 0);
    break;
  case KyCRTVariant::eVT_Int:
    lua_pushinteger(L, static_cast<const int&>(v));
    break;
  case KyCRTVariant::eVT_Int64:
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<const std::int64_t&>(v)));
    break;
  case KyCRTVariant::eVT_UInt:
    lua_pushinteger(L, static_cast<const unsigned int&>(v));
    break;
  case KyCRTVariant::eVT_Float:
    lua_pushnumber(L, static_cast<const float&>(v));
    break;
  case KyCRTVariant::eVT_Double:
    lua_pushnumber(L, static_cast<const double&>(v));
    break;
  case KyCRTVariant::eVT_Char:
  case KyCRTVariant::eVT_SignedByte:
    lua_pushinteger(L, static_cast<const signed char&>(v));
    break;
  case KyCRTVariant::eVT_String: {
    const CString& text = static_cast<const CString&>(v);
    // A short ASCII text is its own bytes in every code page.
    char aShort[64];
    const int nLength = text.GetLength();
    if (nLength <= static_cast<int>(sizeof aShort)) {
      std::uint32_t uiBits = 0;
      for (int i = 0; i < nLength; ++i) {
        uiBits |= static_cast<std::uint32_t>(text.GetString()[i]);
        aShort[i] = static_cast<char>(text.GetString()[i]);
      }
      if (uiBits < 0x80) {
        lua_pushlstring(L, aShort, static_cast<std::size_t>(nLength));
        break;
      }
    }
    // Lua copies the bytes, so one buffer of this thread serves every result.
    thread_local std::string sBytes;
    sBytes.clear();
    AnsiCodePage::Encode(static_cast<const CString&>(v).GetString(), sBytes);
    lua_pushlstring(L, sBytes.data(), sBytes.size());
    break;
  }
  case KyCRTVariant::eVT_Byte:
    lua_pushinteger(L, static_cast<const unsigned char&>(v));
    break;
  case KyCRTVariant::eVT_Short:
    lua_pushinteger(L, static_cast<const short&>(v));
    break;
  case KyCRTVariant::eVT_UShort:
    lua_pushinteger(L, static_cast<const unsigned short&>(v));
    break;
  case KyCRTVariant::eVT_UInt64:
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<const std::uint64_t&>(v)));
    break;
  default:
    lua_pushnil(L);
    break;
  }
}

// The argument array of a call: one of this thread's, kept with its buffer
// from call to call, one for each depth of nested calls (a glue function may
// run a script that calls again); deeper calls have one of their own.
class ArgumentArray {
public:
  ArgumentArray() noexcept : m_pArray(s_uiDepth < kKept ? &s_aKept[s_uiDepth] : &m_Own) { ++s_uiDepth; }
  ~ArgumentArray() {
    m_pArray->RemoveAll();
    --s_uiDepth;
  }
  ArgumentArray(const ArgumentArray&) = delete;
  ArgumentArray& operator=(const ArgumentArray&) = delete;
  NqArray<KyCRTVariant>& Get() noexcept { return *m_pArray; }

private:
  static constexpr unsigned int kKept = 4;
  static thread_local NqArray<KyCRTVariant> s_aKept[kKept];
  static thread_local unsigned int s_uiDepth;
  NqArray<KyCRTVariant> m_Own;
  NqArray<KyCRTVariant>* m_pArray;
};
thread_local NqArray<KyCRTVariant> ArgumentArray::s_aKept[ArgumentArray::kKept];
thread_local unsigned int ArgumentArray::s_uiDepth = 0;

// All C++ work of one call; its objects are destroyed when it returns. On
// failure the error text is left on the Lua stack and the answer is -1.
int CallEntryPoint(lua_State* L, EntryPoint pfn) noexcept {
  std::string sFailure;
  try {
    ArgumentArray arguments;
    NqArray<KyCRTVariant>& aArgs = arguments.Get();
    const int nArgs = lua_gettop(L);
    if (nArgs > 0 && aArgs.GetAllocCount() < static_cast<unsigned int>(nArgs))
      aArgs.enlarge(static_cast<unsigned int>(nArgs));
    for (int i = 1; i <= nArgs; ++i) {
      // Made in its place: a text goes straight into the element's own.
      aArgs.addTail(KyCRTVariant());
      KyCRTVariant& v = aArgs[aArgs.GetCount() - 1];
      switch (lua_type(L, i)) {
      case LUA_TNUMBER:
        v = static_cast<double>(lua_tonumber(L, i));
        break;
      case LUA_TBOOLEAN:
        v = lua_toboolean(L, i) != 0;
        break;
      case LUA_TSTRING:
        v = lua_tostring(L, i);
        break;
      default:
        v = nullptr;
        break;
      }
    }
    NqArray<KyCRTVariant> aResults = pfn(aArgs);
    const int nResults = static_cast<int>(aResults.GetCount());
    if (!lua_checkstack(L, nResults + 1)) {
      sFailure = "too many results";
    } else {
      for (int i = 0; i < nResults; ++i)
        PushResult(L, aResults[static_cast<unsigned int>(i)]);
      return nResults;
    }
  } catch (const std::exception& e) {
    sFailure = e.what();
  } catch (...) {
    sFailure = "unknown failure";
  }
  lua_pushlstring(L, sFailure.data(), sFailure.size());
  return -1;
}

int Call(lua_State* L) {
  auto pfn = reinterpret_cast<EntryPoint>(lua_touserdata(L, lua_upvalueindex(1)));
  const int nResults = CallEntryPoint(L, pfn);
  if (nResults < 0)
    return lua_error(L); // nothing of C++ is left on this frame
  return nResults;
}

} // namespace

void Place(lua_State* L, const std::wstring& sFullName, EntryPoint pfn) {
  const std::string sName = ToUtf8(sFullName);
  lua_pushglobaltable(L);
  std::size_t uiStart = 0;
  for (std::size_t uiDot; (uiDot = sName.find('.', uiStart)) != std::string::npos; uiStart = uiDot + 1) {
    const std::string sPart = sName.substr(uiStart, uiDot - uiStart);
    if (lua_getfield(L, -1, sPart.c_str()) != LUA_TTABLE) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushvalue(L, -1);
      lua_setfield(L, -3, sPart.c_str());
    }
    lua_remove(L, -2);
  }
  lua_pushlightuserdata(L, reinterpret_cast<void*>(pfn));
  lua_pushcclosure(L, &Call, 1);
  lua_setfield(L, -2, sName.substr(uiStart).c_str());
  lua_pop(L, 1);
}

std::string Run(lua_State* L, const char* pszChunk) {
  if (luaL_dostring(L, pszChunk) == LUA_OK)
    return {};
  std::string sError = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
  lua_pop(L, 1);
  return sError;
}

} // namespace LuaAdapter
