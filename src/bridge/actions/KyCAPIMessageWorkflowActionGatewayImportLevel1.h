/*
 * Declares a message whose single value, the port text, is given at construction or replaced by
 * each Post with a text.
 */
#pragma once
#include "bridge/KyCAPIMessageBase.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// Imports a case through the gateway port sGatewayPort.
class KyCAPIMessageWorkflowActionGatewayImportLevel1 : public KyCAPIMessageBase {
public:
  FE_DECLARE_TYPE()

  KyCAPIMessageWorkflowActionGatewayImportLevel1();
  explicit KyCAPIMessageWorkflowActionGatewayImportLevel1(const fe::String& sGatewayPort);

  // Hides the base's Post overloads, which the using line brings back.
  void Post(const fe::String& sGatewayPort);
  using KyCAPIMessageBase::Post;

  bool Equals(const fe::Object* other) const override;
};

} // namespace KyCommonAPI
