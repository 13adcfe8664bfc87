#pragma once
#include <cstdint>

// Default values that native constructors take from the operating system or
// the run time. The generated records declare the ones they use; the
// definitions are here.
namespace KyNativeHooks {

// The operating system's id of the calling thread.
uint32_t CurrentThreadId();

} // namespace KyNativeHooks
