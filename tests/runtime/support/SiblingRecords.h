#pragma once

#include <cstdint>
#include <string>

// Test versions of the records that the sibling libraries pass by reference;
// the stand-ins never look inside them, only the tests' callbacks do.
struct KySUserNotificationData {
  std::wstring sText;
  int iShown = 0;
};

struct KySSystemInformationManagerData {
  std::wstring sProperty;
  std::wstring sValue;
  bool bUpdateFirst = false;
};

struct KySMessageBoxData {
  std::wstring sText;
  int32_t eType = 0;
};

struct KySDialogInfo {
  int iDialog = 0;
};

struct SWorkIndicatorMsgData {
  bool bShow = false;
  int iCalls = 0;
};

enum class EMessageBoxResult : int32_t { eMBR_Unkown = -1, eMBR_Ok = 1, eMBR_Cancel = 2, eMBR_Yes = 6 };
