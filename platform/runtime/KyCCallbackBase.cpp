/*
 * Keeps a callback's name together with its type-erased function pointer.
 */
#include "runtime/KyCCallbackBase.h"

KyCCallbackBase::KyCCallbackBase(const CString& name, ErasedFunction pfnCallback)
    : m_sName(name), m_pfnCallback(pfnCallback) {}

KyCCallbackBase::~KyCCallbackBase() = default;
