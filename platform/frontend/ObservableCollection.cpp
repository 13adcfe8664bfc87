/*
 * Builds the type object of the collection's change event arguments once, on first use, as a
 * sealed class derived from EventArgs.
 */
#include "frontend/ObservableCollection.h"

namespace fe {

const Type& NotifyCollectionChangedEventArgs::TypeOf() {
  static const Type& type = TypeBuilder(&PlatformModule, L"System.Collections.Specialized",
                                        L"NotifyCollectionChangedEventArgs", TypeFlags::Sealed)
                                .Base<EventArgs>()
                                .Build();
  return type;
}

} // namespace fe
