#include "runtime/KyCProduct.h"

KySProductInfo KyCProduct::m_sProductInfo;
std::optional<bool> KyCProduct::m_bLastNotify;
