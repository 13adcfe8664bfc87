/*
 * Describes bitmap pixel layouts as a small constexpr value around one enumerator. Depth and
 * whether a format is indexed are worked out from that enumerator on request, so nothing else is
 * stored that could disagree with it. The named constants are ready-made values of the same class.
 */
#pragma once
#include <cstdint>

namespace fe::Media {

// How the pixels of a bitmap are laid out. Compared by value.
class PixelFormat {
public:
  enum class Kind : std::int32_t {
    Default,
    Indexed1,
    Indexed4,
    Indexed8,
    Gray8,
    Bgr24,
    Bgr32,
    Bgra32,
    Pbgra32
  };

  constexpr PixelFormat() = default;
  constexpr explicit PixelFormat(Kind kind) : m_kind(kind) {}

  constexpr Kind GetKind() const noexcept { return m_kind; }
  constexpr std::int32_t BitsPerPixel() const noexcept {
    switch (m_kind) {
    case Kind::Indexed1:
      return 1;
    case Kind::Indexed4:
      return 4;
    case Kind::Indexed8:
    case Kind::Gray8:
      return 8;
    case Kind::Bgr24:
      return 24;
    case Kind::Bgr32:
    case Kind::Bgra32:
    case Kind::Pbgra32:
      return 32;
    // Listed, not left to a default label, so that compilers can warn when a new kind has no depth
    // here.
    case Kind::Default:
      break;
    }
    // Zero means no known depth; code that divides by the depth or sizes a buffer from it must
    // expect this.
    return 0;
  }
  // Depth does not settle this: Gray8 and Indexed8 both take 8 bits. A new indexed kind has to be
  // added here too.
  constexpr bool IsIndexed() const noexcept {
    return m_kind == Kind::Indexed1 || m_kind == Kind::Indexed4 || m_kind == Kind::Indexed8;
  }

  friend constexpr bool operator==(PixelFormat, PixelFormat) = default;

private:
  Kind m_kind = Kind::Default;
};

// The formats by name; Pbgra32 is 32-bit blue, green, red, alpha with the
// colours premultiplied by alpha.
struct PixelFormats {
  static constexpr PixelFormat Default{PixelFormat::Kind::Default};
  static constexpr PixelFormat Indexed1{PixelFormat::Kind::Indexed1};
  static constexpr PixelFormat Indexed4{PixelFormat::Kind::Indexed4};
  static constexpr PixelFormat Indexed8{PixelFormat::Kind::Indexed8};
  static constexpr PixelFormat Gray8{PixelFormat::Kind::Gray8};
  static constexpr PixelFormat Bgr24{PixelFormat::Kind::Bgr24};
  static constexpr PixelFormat Bgr32{PixelFormat::Kind::Bgr32};
  static constexpr PixelFormat Bgra32{PixelFormat::Kind::Bgra32};
  static constexpr PixelFormat Pbgra32{PixelFormat::Kind::Pbgra32};
};

} // namespace fe::Media
