#pragma once

// Base of the partner libraries' payload messages that a native 3D scene
// takes through SendMsg. The library builds one, sends it and destroys it
// through the virtual destructor.
class TzMessage {
public:
  TzMessage() = default;
  TzMessage(const TzMessage&) = default;
  TzMessage& operator=(const TzMessage&) = default;
  virtual ~TzMessage();
};
