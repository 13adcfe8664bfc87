#pragma once

// Root of classes that can be neither copy-constructed nor copy-assigned.
class INonCopyable {
public:
  virtual ~INonCopyable() = default;

  INonCopyable(const INonCopyable&) = delete;
  INonCopyable& operator=(const INonCopyable&) = delete;

protected:
  INonCopyable() = default;
};
