#pragma once
#include "generated/native/records/product.h"

#include <optional>

// Stand-in of the product library's process-wide product information. The
// library reads it, and sets it anew when the user-interface culture changes;
// hosts and tests set it.
class KyCProduct {
public:
  static KySProductInfo m_sProductInfo;

  static const KySProductInfo& Get() { return m_sProductInfo; }
  static void Set(const KySProductInfo& info) { m_sProductInfo = info; }
  // Replaces the information and answers true; what the flag means is the
  // product library's own business: this stand-in only keeps it.
  static bool Set(const KySProductInfo& info, bool bNotify) {
    m_sProductInfo = info;
    m_bLastNotify = bNotify;
    return true;
  }

  // Test control: the flag of the last Set(info, flag); none before it.
  static std::optional<bool> m_bLastNotify;
};
