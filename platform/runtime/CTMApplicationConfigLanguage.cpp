#include "runtime/CTMApplicationConfigLanguage.h"

namespace Analytics {

CTMApplicationConfigLanguage::CTMApplicationConfigLanguage(const char* pszSourceFile, unsigned int uLine,
                                                           const wchar_t* pszCultureName)
    : CTMApplicationConfig(pszSourceFile, uLine, L"Language", pszCultureName ? pszCultureName : L"") {}

CTMApplicationConfigLanguage::~CTMApplicationConfigLanguage() = default;

} // namespace Analytics
