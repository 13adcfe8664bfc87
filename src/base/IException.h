#pragma once

// Root of every error that the base library throws. The three texts are those
// of the throw site: source path without extension, line, function text.
class IException {
public:
  virtual ~IException() = default;

  virtual const char* GetFile() const = 0;
  virtual unsigned int GetLine() const = 0;
  virtual const char* GetFunction() const = 0;
  virtual const wchar_t* GetDescription() const = 0;
  // Throws a copy of the object with its own dynamic type.
  [[noreturn]] virtual void Throw() const = 0;

protected:
  IException() = default;
  IException(const IException&) = default;
  IException& operator=(const IException&) = default;
};
