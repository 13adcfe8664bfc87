#pragma once
#include "frontend/Object.h"
#include "generated/twin/enums/notification.h"
#include "generated/twin/enums/scene.h"

#include <cstdint>

namespace KyCommonAPI::Acquire {

class KyCGetImageCallback;

// The front end's acquisition view of one display target. The run time calls
// it on its own threads; a view reaches its own user-interface thread itself.
class KyIAPIAcquireDisplay {
public:
  virtual void OnNewImageAvailable(bool getSynchron) = 0;
  // What the view invokes to have the run time write the current picture.
  virtual void SetGetImageCallback(const fe::Ref<KyCGetImageCallback>& callback) = 0;
  virtual void SetCrossHair(Consts::ECrossHair eCrossHair) = 0;
  virtual void SetInfoState(uint32_t uiInfoState) = 0;
  virtual void ShowInfo(Consts::EInfoDlg eInfoDlg, Consts::EInfoType eInfoType, uint32_t uiTextID,
                        Consts::ESoundType eSoundType) = 0;
  virtual void HideInfo(Consts::EInfoDlg eInfoDlg) = 0;
  virtual void HideInfos() = 0;

protected:
  ~KyIAPIAcquireDisplay() = default;
};

} // namespace KyCommonAPI::Acquire
