#pragma once
#include "frontend/BitmapSource.h"
#include "frontend/Exception.h"
#include "frontend/Object.h"
#include "frontend/ResourceDictionary.h"
#include "frontend/String.h"
#include "frontend/WriteableBitmap.h"
#include "native/CString.h"
#include "native/GdiPlusBitmap.h"
#include "native/Win32Handles.h"

#include <concepts>
#include <cstdint>
#include <utility>

namespace KyCommonAPI {

// Joins the native resource manager, which holds the texts and bitmaps the
// run time shows by number or by name, and the front end's resources: merges
// a front-end resource dictionary into its own and pushes texts and images
// into the native manager, hands native bitmaps to the front end as bitmap
// sources or writeable bitmaps, registers GDI+ bitmaps under new unique keys
// and converts GDI+ bitmaps into GDI bitmaps. Meant for the front end's
// user-interface thread; the bitmap sources it makes are frozen, so other
// threads may read them.
class KyCAPIResourceManager final : public fe::Object {
public:
  FE_DECLARE_TYPE()

  static KyCAPIResourceManager& Instance();

  KyCAPIResourceManager(const KyCAPIResourceManager&) = delete;
  KyCAPIResourceManager& operator=(const KyCAPIResourceManager&) = delete;

  // False when already initialised; otherwise the native manager's answer,
  // kept as the flag, so that a refused start can be tried again.
  bool InitInstance();
  // Stops the native manager; the flag stays set.
  void ExitInstance();
  bool IsInited() const noexcept { return m_bInited; }
  // Test support: clears the flag and starts an empty dictionary, without
  // asking the native manager.
  void ResetForTests();

  // Copies the entries of dict in its order: values other than texts into
  // the own dictionary (none with onlyStrings); unless bNoCore, texts
  // (unescaped) and bitmap images into the native manager, a bitmap image
  // under the number its key reads as, else under the key text. Null values
  // are skipped. Texts never enter the own dictionary. A key that is not a
  // text for a value bound for the native manager fails with
  // InvalidCastException, a number beyond 32 bits with OverflowException;
  // both end the merge. Answers true.
  bool Merge(const fe::Ref<fe::ResourceDictionary>& dict, bool bNoCore, bool onlyStrings);

  // The own dictionary's entry under the decimal text of key when it is
  // exactly a BitmapImage or exactly a BitmapSource; otherwise null.
  fe::Ref<fe::Media::BitmapSource> FindBitmap(std::uint32_t key) const;

  // The native bitmap, lent and not cloned, as a frozen bitmap source; null
  // when the native manager has none.
  fe::Ref<fe::Media::BitmapSource> FindCoreBitmap(const fe::String& guid);
  fe::Ref<fe::Media::BitmapSource> FindCoreBitmap(std::uint32_t key);

  // The native manager's copy of the bitmap, which the caller owns; null
  // when there is none.
  HBITMAP CloneCoreBitmap(const fe::String& guid);
  HBITMAP CloneCoreBitmap(std::uint32_t key);

  // A number of another integer type is a key only when it fits 32 bits
  // unsigned; a negative one, or one above 4294967295, raises
  // OverflowException instead of wrapping.
  template <std::integral TKey>
  requires(!std::same_as<TKey, std::uint32_t> &&
           !std::same_as<TKey, bool>) fe::Ref<fe::Media::BitmapSource> FindCoreBitmap(TKey key) {
    return FindCoreBitmap(CheckedKey(key));
  }
  template <std::integral TKey>
  requires(!std::same_as<TKey, std::uint32_t> && !std::same_as<TKey, bool>) HBITMAP
      CloneCoreBitmap(TKey key) {
    return CloneCoreBitmap(CheckedKey(key));
  }

  // An absent text is stored as the empty text.
  void SetCoreString(const fe::String& key, const fe::String& value);

  // Stores the bitmap, converted to a GDI bitmap, in the native manager
  // under a new unique id and answers the id; null when no conversion came
  // about (a null bitmap included).
  fe::String AddCoreBitmap(Gdiplus::Bitmap* bitmap);

  // A frozen bitmap source of the whole GDI bitmap: a 32-bit section as
  // Pbgra32 (its fourth byte as alpha), any other one as Bgr32. Null when the
  // handle is no readable bitmap.
  fe::Ref<fe::Media::BitmapSource> CreateBitmapSource(HBITMAP hBmpPtr);

  // The native bitmap (not cloned), resp. the GDI bitmap, as a new writeable
  // bitmap; null when there is none.
  fe::Ref<fe::Media::WriteableBitmap> CreateWritableBitmap(const fe::String& guid);
  fe::Ref<fe::Media::WriteableBitmap> CreateWritableBitmap(HBITMAP hBmpPtr);

  // Copies the pixels of the native bitmap (not cloned), resp. of the GDI
  // bitmap, into the target when the target is not frozen and has the same
  // width and height; otherwise the target stays as it is.
  void UpdateWritableBitmap(const fe::String& guid, const fe::Ref<fe::Media::WriteableBitmap>& targetBitmap);
  void UpdateWritableBitmap(HBITMAP hBmpPtr, const fe::Ref<fe::Media::WriteableBitmap>& targetBitmap);

  // The native manager releases the bitmap of that name.
  void ReleaseCoreBitmap(const fe::String& guid);

  const fe::Ref<fe::ResourceDictionary>& GetResourceDictionary() const noexcept { return m_dictRes; }

  // Releases nothing.
  void Dispose() noexcept {}

protected:
  // GDI+ to GDI: indexed bitmaps of 1, 4 and 8 bits become top-down DIB
  // sections with their palette; any other format, and every failure on the
  // way, GDI+'s own conversion.
  static HBITMAP CreateGdiBitmap(Gdiplus::Bitmap& bitmap);
  // A front-end bitmap as a premultiplied 32-bit GDI bitmap over a
  // transparent background; null for none.
  static HBITMAP CreateDHBITMAP(const fe::Ref<fe::Media::BitmapSource>& img);
  static CString MarshalString(const fe::String& source);

private:
  template <std::integral TKey> static std::uint32_t CheckedKey(TKey key) {
    if (!std::in_range<std::uint32_t>(key))
      throw fe::OverflowException(L"Value was either too large or too small for a UInt32.");
    return static_cast<std::uint32_t>(key);
  }

  KyCAPIResourceManager();
  ~KyCAPIResourceManager() override = default;

  bool m_bInited = false;
  fe::Ref<fe::ResourceDictionary> m_dictRes;
};

} // namespace KyCommonAPI
