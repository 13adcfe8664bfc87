#pragma once
#include "frontend/Object.h"

#include <atomic>
#include <memory>

namespace KyCommonAPI::Acquire {

class KyCAcquireDisplayImpl;

// The native display a get-image callback reaches: set while the display
// lives, null from its destruction on.
using KyCAcquireDisplayLink = std::shared_ptr<const std::atomic<KyCAcquireDisplayImpl*>>;

// What an acquisition view invokes to have the run time write the current
// picture into its image view.
class KyCGetImageCallback final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  // Only the native display can make one.
  class Key {
    friend class KyCAcquireDisplayImpl;
    Key() = default;
  };

  // Made by the native display only.
  KyCGetImageCallback(Key, KyCAcquireDisplayLink pAcquireDisplayImpl)
      : m_pAcquireDisplayImpl(std::move(pAcquireDisplayImpl)) {}

  // Calls the run time's get-image callback with the display; false when the
  // run time has set none, or when the display is gone.
  bool Invoke() const;

private:
  KyCAcquireDisplayLink m_pAcquireDisplayImpl;
};

} // namespace KyCommonAPI::Acquire
