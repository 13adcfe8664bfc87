#pragma once
#include "base/NqArray.h"
#include "native/CString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// The run time's tagged value, with which its script engine and the Lua bridge
// exchange arguments and results (in an NqArray<KyCRTVariant>).
//
// - A default-constructed variant, and one assigned nullptr, has tag 0
//   (eVT_Empty): the script's nil.
// - A `char const*` assignment gives tag 8 (eVT_String). The variant copies the
//   zero-terminated text, decoding it from the ANSI code page into its wide
//   text; the caller keeps (and releases) its buffer. A null pointer gives tag 0.
// - The 8-bit kinds of tags 7 and 12 are `signed char` on every platform: a
//   plain `char` is unsigned on some compilers, and assigning one is refused.
//
// Each accessor returns a reference to the stored value of its tag; it is
// meaningful only while the variant holds that tag. The run time's own side
// makes a variant of any tag with the tag constructor.
//
// The text is empty whenever the tag is not eVT_String. A variant makes its
// text object only when a text is written or asked for, so that numbers,
// nil and empty texts are made, moved and destroyed without one. The moves
// and the number assignments are inline: a call exchanges several variants
// each way.
class KyCRTVariant {
public:
  enum EVariantType : int {
    eVT_Empty = 0,
    eVT_Bool = 1,
    eVT_Int = 2,
    eVT_Int64 = 3,
    eVT_UInt = 4,
    eVT_Float = 5,
    eVT_Double = 6,
    eVT_Char = 7,
    eVT_String = 8,
    // Engine values the bridge does not read (a table, a function, userdata).
    eVT_Table = 9,
    eVT_Function = 10,
    eVT_UserData = 11,
    eVT_SignedByte = 12,
    eVT_Byte = 13,
    eVT_Short = 14,
    eVT_UShort = 15,
    eVT_UInt64 = 16,
    // Tags from here on are unknown to the bridge.
    eVT_FirstUnknown = 17,
  };

  KyCRTVariant() noexcept {}
  // A variant of the tag with a zero value (an empty text for eVT_String).
  explicit KyCRTVariant(EVariantType eType) noexcept : m_eType(eType) {}
  // A text of 1 to CString::kInlineCapacity characters, none of them zero
  // (the caller has checked), as a CString made from it (tag 8): made
  // inline, without a call.
  explicit KyCRTVariant(CString::ShortText text) noexcept : m_eType(eVT_String), m_bText(true) {
    ::new (static_cast<void*>(&m_sText)) CString(text);
  }
  KyCRTVariant(const KyCRTVariant& rOther);
  // The source is left empty (tag 0, no text).
  KyCRTVariant(KyCRTVariant&& rrOther) noexcept : m_eType(rrOther.m_eType), m_Value(rrOther.m_Value) {
    if (rrOther.HasText()) {
      ::new (static_cast<void*>(&m_sText)) CString(std::move(rrOther.m_sText));
      m_bText = true;
    }
    rrOther.m_eType = eVT_Empty;
  }
  ~KyCRTVariant() {
    // A text inside its CString owns nothing, so the CString's destructor
    // would have nothing to do and is not called.
    if (m_bText && !m_sText.IsInline()) [[unlikely]]
      m_sText.~CString();
  }

  KyCRTVariant& operator=(const KyCRTVariant& rOther);
  KyCRTVariant& operator=(KyCRTVariant&& rrOther) noexcept {
    if (rrOther.HasText())
      Text() = std::move(rrOther.m_sText);
    else
      EmptyText();
    m_Value = rrOther.m_Value;
    m_eType = std::exchange(rrOther.m_eType, eVT_Empty);
    return *this;
  }
  KyCRTVariant& operator=(std::nullptr_t) noexcept { return Set(eVT_Empty, &Scalar::ui64, std::uint64_t{0}); }
  KyCRTVariant& operator=(bool b) noexcept { return Set(eVT_Bool, &Scalar::b, b); }
  KyCRTVariant& operator=(signed char c) noexcept { return Set(eVT_Char, &Scalar::c, c); }
  KyCRTVariant& operator=(const char* psz);
  KyCRTVariant& operator=(char) = delete;
  // The wider numbers: each keeps its own kind.
  KyCRTVariant& operator=(int i) noexcept { return Set(eVT_Int, &Scalar::i, i); }
  KyCRTVariant& operator=(std::int64_t i) noexcept { return Set(eVT_Int64, &Scalar::i64, i); }
  KyCRTVariant& operator=(unsigned int ui) noexcept { return Set(eVT_UInt, &Scalar::ui, ui); }
  KyCRTVariant& operator=(float f) noexcept { return Set(eVT_Float, &Scalar::f, f); }
  KyCRTVariant& operator=(double d) noexcept { return Set(eVT_Double, &Scalar::d, d); }
  KyCRTVariant& operator=(unsigned char uc) noexcept { return Set(eVT_Byte, &Scalar::uc, uc); }
  KyCRTVariant& operator=(short s) noexcept { return Set(eVT_Short, &Scalar::s, s); }
  KyCRTVariant& operator=(unsigned short us) noexcept { return Set(eVT_UShort, &Scalar::us, us); }
  KyCRTVariant& operator=(std::uint64_t ui) noexcept { return Set(eVT_UInt64, &Scalar::ui64, ui); }
  // A wide text, as the run time makes one (tag 8).
  KyCRTVariant& operator=(const CString& rText);
  // Takes the text over without copying it.
  KyCRTVariant& operator=(CString&& rrText) noexcept;
  // A wide text of the given length (tag 8); as a CString made from it, it
  // ends at its first zero. A variant without a text object makes it from
  // the characters in one step.
  KyCRTVariant& operator=(std::wstring_view text);
  EVariantType GetType() const noexcept { return m_eType; }

  operator bool&() noexcept { return m_Value.b; }
  operator int&() noexcept { return m_Value.i; }
  operator std::int64_t&() noexcept { return m_Value.i64; }
  operator unsigned int&() noexcept { return m_Value.ui; }
  operator float&() noexcept { return m_Value.f; }
  operator double&() noexcept { return m_Value.d; }
  operator signed char&() noexcept { return m_Value.c; }
  operator unsigned char&() noexcept { return m_Value.uc; }
  operator short&() noexcept { return m_Value.s; }
  operator unsigned short&() noexcept { return m_Value.us; }
  operator std::uint64_t&() noexcept { return m_Value.ui64; }
  operator CString&() noexcept { return Text(); }

  operator const bool&() const noexcept { return m_Value.b; }
  operator const int&() const noexcept { return m_Value.i; }
  operator const std::int64_t&() const noexcept { return m_Value.i64; }
  operator const unsigned int&() const noexcept { return m_Value.ui; }
  operator const float&() const noexcept { return m_Value.f; }
  operator const double&() const noexcept { return m_Value.d; }
  operator const signed char&() const noexcept { return m_Value.c; }
  operator const unsigned char&() const noexcept { return m_Value.uc; }
  operator const short&() const noexcept { return m_Value.s; }
  operator const unsigned short&() const noexcept { return m_Value.us; }
  operator const std::uint64_t&() const noexcept { return m_Value.ui64; }
  operator const CString&() const noexcept { return m_bText ? m_sText : NoText(); }

private:
  union Scalar;
  // A number of the tag: the other bytes of the value zero, no text. The
  // value is made whole first and stored in one piece: a narrow store into
  // the zeroed word would hold up the next read of the whole word (a move).
  template <class T> KyCRTVariant& Set(EVariantType eType, T Scalar::*pMember, T value) noexcept {
    Scalar scalar{.ui64 = 0};
    scalar.*pMember = value;
    m_Value = scalar;
    EmptyText();
    m_eType = eType;
    return *this;
  }
  bool HasText() const noexcept { return m_bText && !m_sText.IsEmpty(); }
  // The text object, made empty when there is none yet.
  CString& Text() noexcept {
    if (!m_bText) {
      ::new (static_cast<void*>(&m_sText)) CString();
      m_bText = true;
    }
    return m_sText;
  }
  // Empties the text, keeping a heap block for the next.
  void EmptyText() noexcept {
    if (m_bText)
      m_sText.Empty();
  }
  // The empty text of a variant that has no text object.
  static const CString& NoText() noexcept;

  EVariantType m_eType = eVT_Empty;
  bool m_bText = false; // m_sText is made
  union Scalar {
    bool b;
    int i;
    std::int64_t i64;
    unsigned int ui;
    float f;
    double d;
    signed char c;
    unsigned char uc;
    short s;
    unsigned short us;
    std::uint64_t ui64;
  } m_Value{.ui64 = 0};
  union {
    CString m_sText;
  };
};

// The engine and the bridge exchange a new array of variants in each call,
// and the receiver frees it: each thread keeps one freed buffer of up to
// sixteen variants for its next array.
template <> struct NqArrayKeptBuffer<KyCRTVariant> {
  static constexpr std::size_t uiMaxBytes = 16 * sizeof(KyCRTVariant);
};
