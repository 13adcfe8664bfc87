#include "runtime/GdiBitmapAccess.h"

#include <mutex>

namespace {

std::mutex& AccessMutex() {
  static std::mutex mutex;
  return mutex;
}

GdiBitmapAccess& Installed() {
  static GdiBitmapAccess access;
  return access;
}

} // namespace

void GdiBitmapAccess::Install(GdiBitmapAccess access) {
  std::lock_guard lock(AccessMutex());
  Installed() = std::move(access);
}

GdiBitmapAccess GdiBitmapAccess::Get() {
  std::lock_guard lock(AccessMutex());
  return Installed();
}
