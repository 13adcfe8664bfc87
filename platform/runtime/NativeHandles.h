#pragma once

// The window, bitmap and raw-input handles that the sibling libraries take.
// The platform's Windows layer defines them; until it is part of the build
// they are declared here the way that layer declares them, as pointers to
// distinct incomplete structures, so that the handle kinds do not mix.
#if __has_include("native/Win32Handles.h")
#include "native/Win32Handles.h"
#else
struct HWND__;
using HWND = HWND__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRAWINPUT__;
using HRAWINPUT = HRAWINPUT__*;
#endif
