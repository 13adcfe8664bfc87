#pragma once

#include "runtime/CTMApplicationConfig.h"

namespace Analytics {

// Records a change of the user-interface language; the culture name is its
// value (a null name is empty).
class CTMApplicationConfigLanguage : public CTMApplicationConfig {
public:
  CTMApplicationConfigLanguage(const char* pszSourceFile, unsigned int uLine, const wchar_t* pszCultureName);
  ~CTMApplicationConfigLanguage() override;
};

} // namespace Analytics
