#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

// The partner base library's pixel word. Its interface names it unsigned long,
// a 32-bit type where that library is built; here unsigned long may be 64 bits
// wide, so the word is spelt out to keep the pixel layout.
using TzUnsignedLong = uint32_t;
static_assert(sizeof(TzUnsignedLong) == 4, "pixels are 32-bit words");

// A two-dimensional array in rows; operator[](row) gives the row's first
// element, the rows one after the other without gaps.
template <class T> class TzArray2D {
public:
  TzArray2D() = default;
  virtual ~TzArray2D() = default;

  // Width first, then height: callers rely on this order of the two.
  virtual uint32_t GetWidth() const { return m_uWidth; }
  virtual uint32_t GetHeight() const { return m_uHeight; }

  T* operator[](uint32_t uRow) { return m_aData.data() + RowOffset(uRow); }
  const T* operator[](uint32_t uRow) const { return m_aData.data() + RowOffset(uRow); }

  // New size, every element value-initialised.
  void Resize(uint32_t uWidth, uint32_t uHeight) {
    m_aData.assign(static_cast<size_t>(uWidth) * uHeight, T());
    m_uWidth = uWidth;
    m_uHeight = uHeight;
  }

private:
  size_t RowOffset(uint32_t uRow) const {
    if (uRow >= m_uHeight) {
      throw std::out_of_range("TzArray2D row beyond the height");
    }
    return static_cast<size_t>(uRow) * m_uWidth;
  }

  uint32_t m_uWidth = 0;
  uint32_t m_uHeight = 0;
  std::vector<T> m_aData;
};
