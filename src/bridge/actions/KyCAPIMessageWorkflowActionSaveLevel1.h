#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// Saves the case: to the file sAbsFilePath, or, from the flag, only the
// active part or everything.
class KyCAPIMessageWorkflowActionSaveLevel1 : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  explicit KyCAPIMessageWorkflowActionSaveLevel1(const fe::String& sAbsFilePath);
  // A literal path would otherwise pick the flag constructor (a pointer
  // converts to bool before it converts to a text).
  explicit KyCAPIMessageWorkflowActionSaveLevel1(const wchar_t* sAbsFilePath)
      : KyCAPIMessageWorkflowActionSaveLevel1(fe::String(sAbsFilePath)) {}
  explicit KyCAPIMessageWorkflowActionSaveLevel1(bool bSaveOnlyActive);

  // Always posts the path with the flag false, whichever constructor made
  // the object.
  void Post(const fe::String& sAbsFilePath);
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
