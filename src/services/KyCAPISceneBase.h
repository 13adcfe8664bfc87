#pragma once
#include "frontend/Object.h"

namespace KyCommonAPI {

// Base of the hosted scenes: a disposable front-end object that owns nothing
// of its own, so disposing it releases nothing.
class KyCAPISceneBase : public fe::Object {
public:
  FE_DECLARE_TYPE()

  KyCAPISceneBase(const KyCAPISceneBase&) = delete;
  KyCAPISceneBase& operator=(const KyCAPISceneBase&) = delete;

  virtual void Dispose() {}

protected:
  KyCAPISceneBase() = default;
};

} // namespace KyCommonAPI
