/*
 * Gives each kind of failure its own C++ type, so a handler can catch one kind or all of them
 * through Exception. The root class stores the message together with its UTF-8 form, and
 * ArgumentException adds a parameter name. The kinds that carry no extra data differ only in type
 * and default message, so a macro confined to this header declares them.
 */
#pragma once
#include "frontend/String.h"

#include <exception>
#include <string>

namespace fe {

// Root of the front ends' failures. Message() is the text the thrower gave,
// exactly; what() offers the same text in UTF-8 for standard handlers.
class Exception : public std::exception {
public:
  explicit Exception(String message);
  const String& Message() const noexcept { return m_message; }
  const char* what() const noexcept override { return m_what.c_str(); }

private:
  String m_message;
  // Built once in the constructor, because what() is noexcept and hands out a pointer that must
  // stay valid as long as the exception does. It must stay declared after m_message, since its
  // initialiser reads that member.
  std::string m_what;
};

// An argument is wrong; ParamName() names it (absent when not given).
class ArgumentException : public Exception {
public:
  explicit ArgumentException(String message, String paramName = {})
      : Exception(std::move(message)), m_paramName(std::move(paramName)) {}
  const String& ParamName() const noexcept { return m_paramName; }

private:
  String m_paramName;
};

class ArgumentNullException : public ArgumentException {
public:
  // The name comes first here, the reverse of the base class, so ArgumentNullException(L"source")
  // names the parameter and keeps the default message.
  explicit ArgumentNullException(String paramName, String message = L"Value cannot be null.")
      : ArgumentException(std::move(message), std::move(paramName)) {}
};

#define FE_EXCEPTION_KIND(Name, Base, DefaultText)                                                           \
  class Name : public Base {                                                                                 \
  public:                                                                                                    \
    explicit Name(String message = DefaultText) : Base(std::move(message)) {}                                \
  }

FE_EXCEPTION_KIND(NullReferenceException, Exception,
                  L"Object reference not set to an instance of an object.");
FE_EXCEPTION_KIND(InvalidOperationException, Exception,
                  L"Operation is not valid due to the current state of the object.");
FE_EXCEPTION_KIND(MemberAccessException, Exception, L"Cannot access member.");
FE_EXCEPTION_KIND(InvalidCastException, Exception, L"Specified cast is not valid.");
FE_EXCEPTION_KIND(FormatException, Exception, L"Input string was not in a correct format.");
FE_EXCEPTION_KIND(OverflowException, Exception, L"Arithmetic operation resulted in an overflow.");
FE_EXCEPTION_KIND(NotSupportedException, Exception, L"Specified method is not supported.");
FE_EXCEPTION_KIND(TypeLoadException, Exception, L"Failure has occurred while loading a type.");
FE_EXCEPTION_KIND(AmbiguousMatchException, Exception, L"Ambiguous match found.");

#undef FE_EXCEPTION_KIND

} // namespace fe
