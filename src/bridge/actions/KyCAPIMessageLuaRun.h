#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// Asks the run time's script engine to run a script: the file that sScript
// names when bIsFileName is true, else the script text sScript itself.
class KyCAPIMessageLuaRun : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageLuaRun();
  KyCAPIMessageLuaRun(const fe::String& sScript, bool bIsFileName);
  // A lone text names a script file.
  explicit KyCAPIMessageLuaRun(const fe::String& sScript);

  void Post(const fe::String& sScript, bool bIsFileName);
  // A text is posted as a file name, as the one-text constructor takes it;
  // anything else is refused.
  void Post(const fe::Ref<fe::Object>& obj) override;
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
