#include "frontend/BitmapImage.h"

#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

namespace fe::Media {

const Type& BitmapImage::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.Windows.Media.Imaging", L"BitmapImage", TypeFlags::Sealed)
          .Base<BitmapSource>()
          .Build();
  return type;
}

// The copy constructor is protected, out of reach of fe::New.
Ref<Freezable> BitmapImage::CloneCurrentValueCore() const {
  return Ref<BitmapImage>(new BitmapImage(*this));
}

} // namespace fe::Media
