#pragma once
#include "frontend/BitmapSource.h"
#include "frontend/Int32Rect.h"

namespace fe::Media {

// A bitmap whose pixels the front end writes: through WritePixels, or
// directly into its back buffer between Lock and Unlock. The back buffer is
// the bitmap's own pixels, rows of BackBufferStride() bytes.
class WriteableBitmap final : public BitmapSource {
public:
  FE_DECLARE_TYPE()

  // A copy of the source's pixels; ArgumentNullException("source") for none.
  explicit WriteableBitmap(const Ref<BitmapSource>& source);
  // A bitmap of zeroed pixels; the errors of BitmapSource.
  WriteableBitmap(std::int32_t pixelWidth, std::int32_t pixelHeight, double dpiX, double dpiY,
                  PixelFormat format, Ref<BitmapPalette> palette);

  void* BackBuffer() noexcept { return Pixels(); }
  std::int32_t BackBufferStride() const noexcept { return Stride(); }

  // Locks may nest; a locked bitmap cannot be frozen. Lock fails on a frozen
  // bitmap, Unlock without a lock with InvalidOperationException.
  void Lock();
  void Unlock();
  bool IsLocked() const noexcept { return m_lockCount > 0; }

  // Writes the pixels of sourceRect from a buffer of rows of stride bytes
  // into the same rectangle of the bitmap. InvalidOperationException when
  // frozen; ArgumentException for a rectangle outside the bitmap, a stride
  // too small or a buffer too small.
  void WritePixels(const Int32Rect& sourceRect, const void* buffer, std::size_t bufferSize,
                   std::int32_t stride);

  Ref<WriteableBitmap> GetAsFrozen() const {
    return fe::StaticCast<WriteableBitmap>(Freezable::GetAsFrozen());
  }

protected:
  WriteableBitmap(const WriteableBitmap& other) : BitmapSource(other) {}
  bool FreezeCore() const override { return m_lockCount == 0; }
  Ref<Freezable> CloneCurrentValueCore() const override;

private:
  explicit WriteableBitmap(const BitmapSource& source);

  int m_lockCount = 0;
};

} // namespace fe::Media
