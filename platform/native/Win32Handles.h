#pragma once

// Handles of the native Windows interface. Each kind is a pointer to its own
// incomplete structure, so that a window handle does not pass for a bitmap
// handle. The stand-ins hand out values that are never dereferenced; a handle
// means something only to the table that made it.
struct HWND__;
using HWND = HWND__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON; // a cursor is an icon to the window manager
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HRAWINPUT__;
using HRAWINPUT = HRAWINPUT__*;

// Untyped handles: any GDI object, and kernel objects such as a raw-input
// device or a file mapping.
using HGDIOBJ = void*;
using HANDLE = void*;
