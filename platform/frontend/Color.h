#pragma once
#include <cstdint>

namespace fe::Media {

// A colour of the front ends' imaging: alpha, red, green, blue.
struct Color {
  std::uint8_t A = 0;
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;

  static Color FromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Color{255, r, g, b}; }
  static Color FromArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{a, r, g, b};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

} // namespace fe::Media
