#pragma once
#include "native/Win32Handles.h"
#include "native/Win32LastError.h"
#include "native/Win32Types.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

// Raw input of human-interface devices as a window receives it: WM_INPUT
// carries the input code in wParam (RIM_INPUT or RIM_INPUTSINK) and the
// packet's HRAWINPUT in lParam; WM_INPUT_DEVICE_CHANGE carries GIDC_ARRIVAL or
// GIDC_REMOVAL in wParam and the device's handle in lParam. Tests make the
// packets with RawInputTable; a reader takes them with GetRawInputData.

inline constexpr UINT WM_INPUT_DEVICE_CHANGE = 0x00FE;
inline constexpr UINT WM_INPUT = 0x00FF;

inline constexpr WPARAM RIM_INPUT = 0;
inline constexpr WPARAM RIM_INPUTSINK = 1;
inline constexpr WPARAM GIDC_ARRIVAL = 1;
inline constexpr WPARAM GIDC_REMOVAL = 2;

inline constexpr DWORD RIM_TYPEHID = 2;

inline constexpr UINT RID_INPUT = 0x10000003;
inline constexpr UINT RID_HEADER = 0x10000005;

inline constexpr DWORD RIDEV_REMOVE = 0x00000001;
inline constexpr DWORD RIDEV_INPUTSINK = 0x00000100;
inline constexpr DWORD RIDEV_DEVNOTIFY = 0x00002000;

struct RAWINPUTHEADER {
  DWORD dwType;
  DWORD dwSize; // header and data
  HANDLE hDevice;
  WPARAM wParam; // the input code
};

// The data of a HID packet: dwCount reports of dwSizeHid bytes each; the
// bytes run on past the one declared.
struct RAWHID {
  DWORD dwSizeHid;
  DWORD dwCount;
  BYTE bRawData[1];
};

struct RAWINPUTDEVICE {
  USHORT usUsagePage;
  USHORT usUsage;
  DWORD dwFlags;
  HWND hwndTarget;
};

// Registers (or with RIDEV_REMOVE removes) the devices of each usage page
// and usage for hwndTarget. 0 on failure: a wrong cbSize, no devices, or a
// target that is not a window (ERROR_INVALID_WINDOW_HANDLE); nothing of the
// list is registered then.
BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* pRawInputDevices, UINT uiNumDevices, UINT cbSize);

// RID_HEADER copies the packet's header, RID_INPUT the header followed by its
// RAWHID. With pData null, *pcbSize receives the bytes needed and the answer
// is 0; otherwise the bytes copied. (UINT)-1 for a handle that is not a
// packet, a buffer too small (ERROR_INSUFFICIENT_BUFFER) or a wrong
// cbSizeHeader.
UINT GetRawInputData(HRAWINPUT hRawInput, UINT uiCommand, LPVOID pData, UINT* pcbSize, UINT cbSizeHeader);

// The raw-input packets and device registrations behind the functions above.
class RawInputTable {
public:
  static RawInputTable& Instance();

  // ---- Test controls: the library never calls these. ----

  void Reset();
  // A HID packet from hDevice with input code wParam: dwCount reports of
  // aReports.size() / dwCount bytes.
  HRAWINPUT AddHidInput(HANDLE hDevice, WPARAM wParam, DWORD dwCount, const std::vector<BYTE>& aReports);
  bool IsRawInput(HRAWINPUT hRawInput) const;
  // The registrations in force, one per usage page and usage.
  std::vector<RAWINPUTDEVICE> GetRegisteredDevices() const;
  // The next RegisterRawInputDevices fails with this last error.
  void FailNextRegisterDevices(DWORD dwError = ERROR_INVALID_PARAMETER);

private:
  struct Packet {
    HRAWINPUT hRawInput;
    RAWINPUTHEADER header;
    DWORD dwSizeHid;
    DWORD dwCount;
    std::vector<BYTE> aReports;
  };
  friend BOOL RegisterRawInputDevices(const RAWINPUTDEVICE*, UINT, UINT);
  friend UINT GetRawInputData(HRAWINPUT, UINT, LPVOID, UINT*, UINT);

  RawInputTable() = default;

  mutable std::mutex m_Mutex;
  std::vector<Packet> m_aPackets;
  std::vector<RAWINPUTDEVICE> m_aDevices;
  std::optional<DWORD> m_failRegister;
  std::uintptr_t m_nextHandle = 0x30000;
};
