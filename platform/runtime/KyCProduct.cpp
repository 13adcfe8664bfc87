#include "runtime/KyCProduct.h"

KySProductInfo KyCProduct::m_sProductInfo;
