#pragma once
#include "generated/native/enums/scene.h"

class IAcquireDisplay;

// Tells the run time which acquisition display belongs to a display target.
// Its owner deletes an implementation as its own class.
class KyIAcquireDisplaySource {
public:
  // The display of the target, or null when it has none.
  virtual IAcquireDisplay* GetDisplay(KyEDisplayTarget target) const = 0;

protected:
  KyIAcquireDisplaySource() = default;
  KyIAcquireDisplaySource(const KyIAcquireDisplaySource&) = default;
  KyIAcquireDisplaySource& operator=(const KyIAcquireDisplaySource&) = default;
  ~KyIAcquireDisplaySource() = default;
};
