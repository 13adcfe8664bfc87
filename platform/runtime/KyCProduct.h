#pragma once
#include "generated/native/records/product.h"

// Stand-in of the product library's process-wide product information. The
// library reads it, and sets it anew when the user-interface culture changes;
// hosts and tests set it.
class KyCProduct {
public:
  static KySProductInfo m_sProductInfo;

  static const KySProductInfo& Get() { return m_sProductInfo; }
  static void Set(const KySProductInfo& info) { m_sProductInfo = info; }
  // Replaces the information and answers true; what the flag means is the
  // product library's own business, and this stand-in ignores it.
  static bool Set(const KySProductInfo& info, bool /*bNotify*/) {
    m_sProductInfo = info;
    return true;
  }
};
