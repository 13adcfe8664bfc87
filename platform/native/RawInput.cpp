#include "native/RawInput.h"

#include "native/Win32Journal.h"
#include "native/Win32Window.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr UINT kFailed = static_cast<UINT>(-1);
constexpr size_t kHidHeadSize = offsetof(RAWHID, bRawData);
} // namespace

RawInputTable& RawInputTable::Instance() {
  static RawInputTable s_table;
  return s_table;
}

void RawInputTable::Reset() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_aPackets.clear();
  m_aDevices.clear();
  m_failRegister.reset();
}

HRAWINPUT RawInputTable::AddHidInput(HANDLE hDevice, WPARAM wParam, DWORD dwCount,
                                     const std::vector<BYTE>& aReports) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  Packet packet;
  packet.hRawInput = reinterpret_cast<HRAWINPUT>(m_nextHandle);
  m_nextHandle += 0x10;
  packet.dwCount = dwCount;
  packet.dwSizeHid = dwCount ? static_cast<DWORD>(aReports.size() / dwCount) : 0;
  packet.aReports = aReports;
  packet.header.dwType = RIM_TYPEHID;
  packet.header.dwSize = static_cast<DWORD>(sizeof(RAWINPUTHEADER) + kHidHeadSize + aReports.size());
  packet.header.hDevice = hDevice;
  packet.header.wParam = wParam;
  m_aPackets.push_back(packet);
  return packet.hRawInput;
}

bool RawInputTable::IsRawInput(HRAWINPUT hRawInput) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return std::any_of(m_aPackets.begin(), m_aPackets.end(),
                     [hRawInput](const Packet& rPacket) { return rPacket.hRawInput == hRawInput; });
}

std::vector<RAWINPUTDEVICE> RawInputTable::GetRegisteredDevices() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_aDevices;
}

void RawInputTable::FailNextRegisterDevices(DWORD dwError) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_failRegister = dwError;
}

BOOL RegisterRawInputDevices(const RAWINPUTDEVICE* pRawInputDevices, UINT uiNumDevices, UINT cbSize) {
  RawInputTable& rTable = RawInputTable::Instance();
  DWORD dwError = ERROR_SUCCESS;
  // Checked before the table's lock: IsWindow takes the window table's.
  bool bTargetsValid = pRawInputDevices != nullptr;
  for (UINT i = 0; bTargetsValid && i < uiNumDevices; ++i) {
    const HWND hTarget = pRawInputDevices[i].hwndTarget;
    bTargetsValid = !hTarget || IsWindow(hTarget);
  }
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    if (rTable.m_failRegister) {
      dwError = *rTable.m_failRegister;
      rTable.m_failRegister.reset();
    } else if (!pRawInputDevices || uiNumDevices == 0 || cbSize != sizeof(RAWINPUTDEVICE)) {
      dwError = ERROR_INVALID_PARAMETER;
    } else if (!bTargetsValid) {
      dwError = ERROR_INVALID_WINDOW_HANDLE;
    } else {
      for (UINT i = 0; i < uiNumDevices; ++i) {
        const RAWINPUTDEVICE& rDevice = pRawInputDevices[i];
        std::erase_if(rTable.m_aDevices, [&rDevice](const RAWINPUTDEVICE& r) {
          return r.usUsagePage == rDevice.usUsagePage && r.usUsage == rDevice.usUsage;
        });
        if (!(rDevice.dwFlags & RIDEV_REMOVE)) {
          rTable.m_aDevices.push_back(rDevice);
        }
      }
    }
  }
  const BOOL bResult = dwError == ERROR_SUCCESS ? 1 : 0;
  std::wstring sDetail = std::to_wstring(uiNumDevices) + L" devices";
  for (UINT i = 0; pRawInputDevices && i < uiNumDevices; ++i) {
    sDetail += L", " + Win32JournalHex(pRawInputDevices[i].usUsagePage) + L"/" +
               Win32JournalHex(pRawInputDevices[i].usUsage) + L" " +
               Win32JournalHex(pRawInputDevices[i].dwFlags) + L" " +
               Win32JournalHex(pRawInputDevices[i].hwndTarget);
  }
  Win32Journal::Instance().Record(L"RegisterRawInputDevices", sDetail + L" -> " + std::to_wstring(bResult));
  if (!bResult) {
    SetLastError(dwError);
  }
  return bResult;
}

UINT GetRawInputData(HRAWINPUT hRawInput, UINT uiCommand, LPVOID pData, UINT* pcbSize, UINT cbSizeHeader) {
  RawInputTable& rTable = RawInputTable::Instance();
  UINT uResult = kFailed;
  DWORD dwError = ERROR_SUCCESS;
  {
    std::lock_guard<std::mutex> lock(rTable.m_Mutex);
    auto it = std::find_if(
        rTable.m_aPackets.begin(), rTable.m_aPackets.end(),
        [hRawInput](const RawInputTable::Packet& rPacket) { return rPacket.hRawInput == hRawInput; });
    if (it == rTable.m_aPackets.end()) {
      dwError = ERROR_INVALID_HANDLE;
    } else if (!pcbSize || cbSizeHeader != sizeof(RAWINPUTHEADER) ||
               (uiCommand != RID_HEADER && uiCommand != RID_INPUT)) {
      dwError = ERROR_INVALID_PARAMETER;
    } else {
      const UINT uNeeded =
          uiCommand == RID_HEADER ? static_cast<UINT>(sizeof(RAWINPUTHEADER)) : it->header.dwSize;
      if (!pData) {
        *pcbSize = uNeeded;
        uResult = 0;
      } else if (*pcbSize < uNeeded) {
        *pcbSize = uNeeded;
        dwError = ERROR_INSUFFICIENT_BUFFER;
      } else {
        BYTE* pOut = static_cast<BYTE*>(pData);
        std::memcpy(pOut, &it->header, sizeof(RAWINPUTHEADER));
        if (uiCommand == RID_INPUT) {
          std::memcpy(pOut + sizeof(RAWINPUTHEADER), &it->dwSizeHid, sizeof(DWORD));
          std::memcpy(pOut + sizeof(RAWINPUTHEADER) + sizeof(DWORD), &it->dwCount, sizeof(DWORD));
          if (!it->aReports.empty()) {
            std::memcpy(pOut + sizeof(RAWINPUTHEADER) + kHidHeadSize, it->aReports.data(),
                        it->aReports.size());
          }
        }
        uResult = uNeeded;
      }
    }
  }
  Win32Journal::Instance().Record(L"GetRawInputData", Win32JournalHex(hRawInput) + L", " +
                                                          Win32JournalHex(uiCommand) + L" -> " +
                                                          std::to_wstring(static_cast<int>(uResult)));
  if (uResult == kFailed) {
    SetLastError(dwError);
  }
  return uResult;
}
