#include "model/native/KyNativeHooks.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace KyNativeHooks {

uint32_t CurrentThreadId() {
  return static_cast<uint32_t>(::syscall(SYS_gettid));
}

} // namespace KyNativeHooks
