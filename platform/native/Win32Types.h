#pragma once
#include <cstdint>

// The scalar types of the native Windows interface. The run time's platform
// keeps LONG, ULONG, DWORD and their kin at 32 bits whatever the width of the
// compiler's `long`; here `long` is 64 bits, so these are fixed-width types.
// Code that cuts a value to its low 32 bits or sign-extends a 32-bit answer
// states it through these types (a ULONG parameter really drops the high
// half of a 64-bit WPARAM). The pointer-sized message types stay pointer
// sized.
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using ATOM = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using ULONG = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;

using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using LPVOID = void*;
using LPCWSTR = const wchar_t*;

static_assert(sizeof(LONG) == 4 && sizeof(ULONG) == 4 && sizeof(DWORD) == 4);
static_assert(sizeof(WPARAM) == sizeof(void*) && sizeof(LPARAM) == sizeof(void*) &&
              sizeof(LRESULT) == sizeof(void*));

// The native RECT: four signed 32-bit fields.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;

  friend bool operator==(const RECT&, const RECT&) = default;
};
