#include "bridge/BridgeModule.h"

#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIMessageHandlerBase.h"
#include "bridge/KyCAPIMessageLogData.h"
#include "bridge/KyCAPIMessageLogger.h"
#include "bridge/KyCAPIMessageManager.h"
#include "bridge/KyCAPIPPAuto.h"
#include "bridge/KyCAPIPerformanceProbe.h"
#include "bridge/KyCPPIdAPI.h"
#include "bridge/KyPPIdConsts.h"
#include "bridge/actions/KyCAPIMessageDeviceChanged.h"
#include "bridge/actions/KyCAPIMessageLuaRun.h"
#include "bridge/actions/KyCAPIMessageWFASelectionListLevel2.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionGatewayImportLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionSaveLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionStackCollectLevel2.h"
#include "bridge/actions/TzAPIMessageGUISmileDesignSizeChange.h"

namespace KyCommonAPI {

std::span<const fe::TypeGetter> BridgeTypes() {
  static const fe::TypeGetter types[] = {
      &KyCAPIMessageBase::TypeOf,
      &KyCAPIMessageHandlerBase::TypeOf,
      &KyCAPIMessageManager::TypeOf,
      &KyCAPIMessageLogData::TypeOf,
      &KyCAPIMessageLogger::TypeOf,
      &KyCAPIPerformanceProbe::TypeOf,
      &KyCAPIPPAuto::TypeOf,
      &KyCPPIdAPI::TypeOf,
      &KyPPIdConsts::TypeOf,
      &KyCAPIMessageWorkflowActionLevel1::TypeOf,
      &KyCAPIMessageWorkflowActionStackCollectLevel2::TypeOf,
      &KyCAPIMessageLuaRun::TypeOf,
      &KyCAPIMessageDeviceChanged::TypeOf,
      &KyCAPIMessageWFASelectionListLevel2::TypeOf,
      &KyCAPIMessageWorkflowActionSaveLevel1::TypeOf,
      &KyCAPIMessageWorkflowActionGatewayImportLevel1::TypeOf,
      &TzAPIMessageGUISmileDesignSizeChange::TypeOf,
  };
  return types;
}

} // namespace KyCommonAPI
