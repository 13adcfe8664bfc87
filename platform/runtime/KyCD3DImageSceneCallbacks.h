#pragma once

#include "base/NqRTTI.h"
#include "native/Win32Handles.h"
#include "native/Win32Types.h"
#include "runtime/KyCRTCallbackT.h"

#include <cstdint>

enum class ED3DImageSceneLocations : int32_t;

// The questions a native 3D scene asks the window that hosts it: cursor
// shape, capture, focus, client rectangle, regions of interest, its place in
// the front end, the cursor position, mouse-leave tracking and whether to
// render. A scene keeps one entry per class, by class name; a later
// registration of a class replaces the earlier one. The native scalar types
// are those of the run time's platform: 32-bit ULONG and LONG.

#define KY_D3D_SCENE_WIDE2(text) L##text
#define KY_D3D_SCENE_WIDE(text) KY_D3D_SCENE_WIDE2(text)
#define KY_D3D_SCENE_CALLBACK(Name, Fn)                                                                      \
  class Name : public KyCRTCallbackT<Fn> {                                                                   \
  public:                                                                                                    \
    using KyCRTCallbackT::KyCRTCallbackT;                                                                    \
    static constexpr NqRTTI RTTI{KY_D3D_SCENE_WIDE(#Name)};                                                  \
  }

KY_D3D_SCENE_CALLBACK(KyCRTSetCursorShapeCallback, HICON (*)(ULONG));
KY_D3D_SCENE_CALLBACK(KyCRTRenderNotifyCallback, bool (*)());
KY_D3D_SCENE_CALLBACK(KyCRTSetCaptureCallback, HWND (*)(HWND));
KY_D3D_SCENE_CALLBACK(KyCRTGetCaptureCallback, HWND (*)());
KY_D3D_SCENE_CALLBACK(KyCRTGetClientRectCallback, int (*)(HWND, RECT&));
KY_D3D_SCENE_CALLBACK(KyCRTGetROIListCallback, int (*)(HWND, LONG*&));
KY_D3D_SCENE_CALLBACK(KyCRTGet3DImageSceneLocationCallback, int (*)(ED3DImageSceneLocations, RECT&));
KY_D3D_SCENE_CALLBACK(KyCRTSetFocusCallback, HWND (*)(HWND));
KY_D3D_SCENE_CALLBACK(KyCRTGetFocusCallback, HWND (*)());
KY_D3D_SCENE_CALLBACK(KyCRTTrackMouseEventOnLeaveCallback, void (*)());
KY_D3D_SCENE_CALLBACK(KyCRTSetCursorPositionCallback, int (*)(int, int));
KY_D3D_SCENE_CALLBACK(KyCRTGetCursorPositionCallback, int (*)(int*, int*));

#undef KY_D3D_SCENE_CALLBACK
#undef KY_D3D_SCENE_WIDE
#undef KY_D3D_SCENE_WIDE2
