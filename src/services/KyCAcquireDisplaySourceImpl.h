#pragma once
#include "runtime/KyIAcquireDisplaySource.h"

namespace KyCommonAPI::Acquire {

// Tells the run time the displays that the front end registered with the
// acquisition display manager.
class KyCAcquireDisplaySourceImpl final : public KyIAcquireDisplaySource {
public:
  KyCAcquireDisplaySourceImpl() = default;
  ~KyCAcquireDisplaySourceImpl() = default;

  // The item's display, or null when the target has none. Any thread.
  IAcquireDisplay* GetDisplay(KyEDisplayTarget target) const override;
};

} // namespace KyCommonAPI::Acquire
