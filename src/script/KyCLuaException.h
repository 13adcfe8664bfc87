#pragma once
#include "frontend/Exception.h"
#include "frontend/String.h"

namespace KyCommonAPI {

// The failure of every script-binding error. Its message is the text that a
// script's pcall reads.
class KyCLuaException : public fe::Exception {
public:
  KyCLuaException();
  explicit KyCLuaException(fe::String message) : fe::Exception(std::move(message)) {}
};

} // namespace KyCommonAPI
