#pragma once
// The whole public API of KyCommonAPI for a host application.

#include "KyVersion.h"

// Base library templates and interfaces.
#include "base/IException.h"
#include "base/IObject.h"
#include "base/IReferenceCounted.h"
#include "base/NqArray.h"
#include "base/NqCheckReturn.h"
#include "base/NqFunctor.h"
#include "base/NqList.h"
#include "base/NqSingleton.h"
#include "base/NqSmartPointer.h"

// Data model: native records and enumerations, their front-end twins in
// KyCommonAPI::Consts, the GUI element keys and the conversions.
#include "generated/marshal/All.h"
#include "generated/native/All.h"
#include "generated/twin/All.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "model/Build.h"
#include "model/KyCDefaultValueFactoryAttribute.h"
#include "model/KyCGenerateViewModelAttribute.h"
#include "model/KyCGuiElementKey.h"
#include "model/KyCGuiElementKeyConverter.h"
#include "model/KyCGuiModelAttribute.h"
#include "model/KyCIgnoreValueAttribute.h"
#include "model/KySStringTemplates.h"
#include "model/MarkupNamespace.h"
#include "model/RECT.h"

// Start-up and shut-down: the host's application class and start-up handler.
#include "bridge/KyCCommonAPI.h"
#include "bridge/KyICommonAPIHandler.h"

// Message bridge: bases, manager, GUI handlers, workflow actions, logger.
#include "bridge/KyCAPIMessageBase.h"
#include "bridge/KyCAPIMessageHandler.h"
#include "bridge/KyCAPIMessageLogData.h"
#include "bridge/KyCAPIMessageLogger.h"
#include "bridge/KyCAPIMessageManager.h"
#include "bridge/KyCAPIPPAuto.h"
#include "bridge/KyCAPIPerformanceProbe.h"
#include "bridge/KyCPPIdAPI.h"
#include "bridge/KyPPIdConsts.h"
#include "bridge/actions/KyCAPIMessageLuaRun.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionGatewayImportLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionSaveLevel1.h"
#include "bridge/actions/KyCAPIMessageWorkflowActionStackCollectLevel2.h"
#include "bridge/actions/TzAPIMessageGUISmileDesignSizeChange.h"
#include "generated/bridge/All.h"

// Process-wide services, the hosted 3D scene and the acquisition displays.
#include "services/KyCAPIAcquireDisplayManager.h"
#include "services/KyCAPID3DImageScene.h"
#include "services/KyCAPIDialogManager.h"
#include "services/KyCAPIHIDDeviceManager.h"
#include "services/KyCAPIMessageBoxRegistryManager.h"
#include "services/KyCAPIOdontogramm.h"
#include "services/KyCAPIResourceManager.h"
#include "services/KyCAPIUserInterfaceManager.h"
#include "services/KyCAPIWorkIndicatorManager.h"

// The Lua bridge: script functions, glues and type descriptors.
#include "script/KyCAPILuaEventArgs.h"
#include "script/KyCAPILuaHandler.h"
#include "script/KyCLuaClrFunctions.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaGlue.h"
#include "script/KyCLuaGlueBase.h"
#include "script/KyCLuaGlueCollection.h"
#include "script/KyCLuaTypeDescriptor.h"
#include "script/KyILuaGlue.h"
