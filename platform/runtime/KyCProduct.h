#pragma once
#include "generated/native/records/product.h"

// Stand-in of the product library's process-wide product information. The
// library only reads it; hosts and tests set it.
class KyCProduct {
public:
  static KySProductInfo m_sProductInfo;

  static const KySProductInfo& Get() { return m_sProductInfo; }
  static void Set(const KySProductInfo& info) { m_sProductInfo = info; }
};
