#include "frontend/WriteableBitmap.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"

namespace fe::Media {

namespace {

const BitmapSource& Required(const Ref<BitmapSource>& source) {
  if (source == nullptr)
    throw ArgumentNullException(L"source");
  return *source;
}

} // namespace

const Type& WriteableBitmap::TypeOf() {
  static const Type& type =
      TypeBuilder(&PlatformModule, L"System.Windows.Media.Imaging", L"WriteableBitmap", TypeFlags::Sealed)
          .Base<BitmapSource>()
          .Build();
  return type;
}

WriteableBitmap::WriteableBitmap(const Ref<BitmapSource>& source) : WriteableBitmap(Required(source)) {}

WriteableBitmap::WriteableBitmap(const BitmapSource& source)
    : BitmapSource(source.PixelWidth(), source.PixelHeight(), source.DpiX(), source.DpiY(), source.Format(),
                   source.Palette()) {
  source.CopyPixels(Pixels(), static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(PixelHeight()),
                    Stride());
}

WriteableBitmap::WriteableBitmap(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
                                 PixelFormat format, Ref<BitmapPalette> palette)
    : BitmapSource(pixelWidth, pixelHeight, dpiX, dpiY, format, std::move(palette)) {}

void WriteableBitmap::Lock() {
  WritePreamble();
  ++m_lockCount;
}

void WriteableBitmap::Unlock() {
  if (m_lockCount == 0)
    throw InvalidOperationException(L"The bitmap is not locked.");
  --m_lockCount;
}

void WriteableBitmap::WritePixels(const Int32Rect& sourceRect, const void* buffer, std::size_t bufferSize,
                                  std::int32_t stride) {
  WritePreamble();
  CopyRowsIn(sourceRect.X, sourceRect.Y, sourceRect.Width, sourceRect.Height, buffer, bufferSize, stride);
}

// The copy constructor is protected, out of reach of fe::New. The copy is
// not locked.
Ref<Freezable> WriteableBitmap::CloneCurrentValueCore() const {
  return Ref<WriteableBitmap>(new WriteableBitmap(*this));
}

} // namespace fe::Media
