#pragma once
#include <string>

#include "base/IException.h"
#include "base/IObject.h"

// Error of the base library that is also an object: catchable as
// NqException, IException and IObject. Thrown by value.
class NqException : public IException, public IObject {
public:
  NqException(const char* file, unsigned int line, const char* function);
  NqException(const NqException&) = default;
  NqException& operator=(const NqException&) = default;
  ~NqException() override;

  const char* GetFile() const override { return m_file.c_str(); }
  unsigned int GetLine() const override { return m_line; }
  const char* GetFunction() const override { return m_function.c_str(); }
  const wchar_t* GetDescription() const override { return L""; }
  [[noreturn]] void Throw() const override;

  const NqRTTI& GetRTTI() const override;
  bool IsKindOf(const NqRTTI& rType) const override;

private:
  // Owned copies: a throw site may pass texts that do not outlive it.
  std::string m_file;
  unsigned int m_line;
  std::string m_function;
};

// Error of the base library that is only an exception: catchable as
// NqExceptionContainer and IException, not as IObject. Thrown by value.
class NqExceptionContainer : public IException {
public:
  NqExceptionContainer(const char* file, unsigned int line, const char* function);
  NqExceptionContainer(const NqExceptionContainer&) = default;
  NqExceptionContainer& operator=(const NqExceptionContainer&) = default;
  ~NqExceptionContainer() override;

  const char* GetFile() const override { return m_file.c_str(); }
  unsigned int GetLine() const override { return m_line; }
  const char* GetFunction() const override { return m_function.c_str(); }
  const wchar_t* GetDescription() const override { return L""; }
  [[noreturn]] void Throw() const override;

private:
  std::string m_file;
  unsigned int m_line;
  std::string m_function;
};
