/*
 * Reads the calling thread's id with a Linux system call and draws thumbnail ids through one
 * process-wide function pointer that SetUniqueIdSource swaps atomically.
 */
#include "model/native/KyNativeHooks.h"

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

namespace KyNativeHooks {

namespace {
// Constant-initialised, so it is null before any dynamic initialiser runs.
std::atomic<UniqueIdSource> g_uniqueIdSource{nullptr};
} // namespace

uint32_t CurrentThreadId() {
  return static_cast<uint32_t>(::syscall(SYS_gettid));
}

CString NewThumbnailGUID() {
  CString sID;
  NewThumbnailGUID(sID);
  return sID;
}

void NewThumbnailGUID(CString& sInto) {
  // Loaded once, so a concurrent reset to null cannot fall between the test and the call.
  const UniqueIdSource source = g_uniqueIdSource.load(std::memory_order_acquire);
  if (source != nullptr)
    source(sInto);
  else
    sInto.Empty();
}

void SetUniqueIdSource(UniqueIdSource source) {
  g_uniqueIdSource.store(source, std::memory_order_release);
}

} // namespace KyNativeHooks
