#include "frontend/PropertyChanged.h"

#include "frontend/TypeBuilder.h"

namespace fe {

const Type& EventArgs::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System", L"EventArgs").Base<Object>().Build();
  return type;
}

const Ref<EventArgs>& EventArgs::Empty() {
  static const Ref<EventArgs> empty = New<EventArgs>();
  return empty;
}

const Type& PropertyChangedEventArgs::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.ComponentModel", L"PropertyChangedEventArgs", TypeFlags::Sealed)
          .Base<EventArgs>()
          .Build();
  return type;
}

} // namespace fe
