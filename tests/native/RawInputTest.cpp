#include "native/RawInput.h"
#include "native/Win32Window.h"

#include <gmock/gmock.h>

#include <cstring>
#include <vector>

using ::testing::ElementsAre;

namespace {

const HANDLE kDevice = reinterpret_cast<HANDLE>(std::uintptr_t{0x9000});

class RawInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    RawInputTable::Instance().Reset();
    Win32WindowTable::Instance().Reset();
    m_hWindow = Win32WindowTable::Instance().CreateFrameWindow(L"Main", 100, 100);
  }

  HWND m_hWindow = nullptr;
};

TEST_F(RawInputTest, PacketReadsAsHeaderAndHidReports) {
  const HRAWINPUT hInput =
      RawInputTable::Instance().AddHidInput(kDevice, RIM_INPUTSINK, 2, {1, 2, 3, 4, 5, 6});
  ASSERT_NE(hInput, nullptr);
  EXPECT_TRUE(RawInputTable::Instance().IsRawInput(hInput));

  UINT cbSize = 0;
  EXPECT_EQ(GetRawInputData(hInput, RID_INPUT, nullptr, &cbSize, sizeof(RAWINPUTHEADER)), 0u);
  const UINT cbExpected = sizeof(RAWINPUTHEADER) + 2 * sizeof(DWORD) + 6;
  EXPECT_EQ(cbSize, cbExpected);

  std::vector<BYTE> aData(cbSize);
  EXPECT_EQ(GetRawInputData(hInput, RID_INPUT, aData.data(), &cbSize, sizeof(RAWINPUTHEADER)), cbExpected);
  RAWINPUTHEADER header{};
  std::memcpy(&header, aData.data(), sizeof header);
  EXPECT_EQ(header.dwType, RIM_TYPEHID);
  EXPECT_EQ(header.dwSize, cbExpected);
  EXPECT_EQ(header.hDevice, kDevice);
  EXPECT_EQ(header.wParam, RIM_INPUTSINK);
  DWORD aHidHead[2] = {};
  std::memcpy(aHidHead, aData.data() + sizeof header, sizeof aHidHead);
  EXPECT_EQ(aHidHead[0], 3u) << "bytes per report";
  EXPECT_EQ(aHidHead[1], 2u) << "reports";
  EXPECT_THAT(std::vector<BYTE>(aData.begin() + sizeof header + sizeof aHidHead, aData.end()),
              ElementsAre(1, 2, 3, 4, 5, 6));

  RAWINPUTHEADER headerOnly{};
  UINT cbHeader = sizeof headerOnly;
  EXPECT_EQ(GetRawInputData(hInput, RID_HEADER, &headerOnly, &cbHeader, sizeof(RAWINPUTHEADER)),
            sizeof(RAWINPUTHEADER));
  EXPECT_EQ(headerOnly.hDevice, kDevice);
}

TEST_F(RawInputTest, ReadingRefusals) {
  const HRAWINPUT hInput = RawInputTable::Instance().AddHidInput(kDevice, RIM_INPUT, 1, {7});
  std::vector<BYTE> aData(64);
  UINT cbSmall = 4;
  EXPECT_EQ(GetRawInputData(hInput, RID_INPUT, aData.data(), &cbSmall, sizeof(RAWINPUTHEADER)), UINT(-1));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  UINT cbSize = 64;
  EXPECT_EQ(GetRawInputData(hInput, RID_INPUT, aData.data(), &cbSize, 16), UINT(-1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  const HRAWINPUT hUnknown = reinterpret_cast<HRAWINPUT>(std::uintptr_t{0x77});
  EXPECT_EQ(GetRawInputData(hUnknown, RID_INPUT, aData.data(), &cbSize, sizeof(RAWINPUTHEADER)), UINT(-1));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(RawInputTest, DevicesRegisterForALiveWindowOnly) {
  RAWINPUTDEVICE device{0x01, 0x08, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY, m_hWindow};
  EXPECT_EQ(RegisterRawInputDevices(&device, 1, sizeof device), 1);
  ASSERT_EQ(RawInputTable::Instance().GetRegisteredDevices().size(), 1u);
  EXPECT_EQ(RawInputTable::Instance().GetRegisteredDevices()[0].hwndTarget, m_hWindow);

  DestroyWindow(m_hWindow);
  RAWINPUTDEVICE aDevices[2] = {{0x01, 0x04, 0, nullptr}, {0x01, 0x05, 0, m_hWindow}};
  EXPECT_EQ(RegisterRawInputDevices(aDevices, 2, sizeof(RAWINPUTDEVICE)), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_EQ(RawInputTable::Instance().GetRegisteredDevices().size(), 1u) << "nothing of a refused list";
  EXPECT_EQ(RegisterRawInputDevices(aDevices, 1, 8), 0);

  RAWINPUTDEVICE removal{0x01, 0x08, RIDEV_REMOVE, nullptr};
  EXPECT_EQ(RegisterRawInputDevices(&removal, 1, sizeof removal), 1);
  EXPECT_TRUE(RawInputTable::Instance().GetRegisteredDevices().empty());

  RawInputTable::Instance().FailNextRegisterDevices();
  EXPECT_EQ(RegisterRawInputDevices(aDevices, 1, sizeof(RAWINPUTDEVICE)), 0);
  EXPECT_EQ(RegisterRawInputDevices(aDevices, 1, sizeof(RAWINPUTDEVICE)), 1);
}

} // namespace
