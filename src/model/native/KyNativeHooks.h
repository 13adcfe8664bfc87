#pragma once
#include "native/CString.h"

#include <cstdint>

// Default values that native constructors take from the operating system or
// the run time. The generated records declare the ones they use; the
// definitions are here.
namespace KyNativeHooks {

// The operating system's id of the calling thread.
uint32_t CurrentThreadId();

// A new unique id for every thumbnail record that is built by default. The id
// source is the partner base library's, which sits above this layer: it hands
// its function over with SetUniqueIdSource when it is loaded, so this layer
// never links up to it. Without a source the id is empty.
CString NewThumbnailGUID();
// The same id drawn into sInto, whose heap block, if it has one large enough,
// takes the text: a record that is given its defaults again draws its new id
// without an allocation.
void NewThumbnailGUID(CString& sInto);

// Writes a new id into sInto (replacing its text).
using UniqueIdSource = void (*)(CString& sInto);
void SetUniqueIdSource(UniqueIdSource source);

} // namespace KyNativeHooks
