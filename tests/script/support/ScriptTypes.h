#pragma once
#include "frontend/Array.h"
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <cstdint>

// Front-end types of a small host application for the type-binding tests.
// Modules: "Host" (the entry module) references "Shapes", which references
// "Host" again (a cycle). "Broken" references "Shapes" and then "Missing",
// which cannot be loaded.
namespace ScriptTypes {

const fe::Module& HostModule();
const fe::Module& ShapesModule();
const fe::Module& BrokenModule();
// The getter of the module that cannot be loaded; raises TypeLoadException.
const fe::Module& MissingModule();

enum class Colour : std::int32_t { Red = 0, Green = 1, Blue = 2 };
enum class Access : std::int32_t { None = 0, Read = 1, Write = 2 };

// A.B.Foo: constructors, fields of every kind, overloads, an out parameter,
// an instance and a static method of one name, operators.
class Foo : public fe::Object {
public:
  FE_DECLARE_TYPE()
  Foo() = default;
  explicit Foo(std::int32_t value) : m_iValue(value) {}
  Foo(fe::String name, std::int32_t value) : m_iValue(value), m_sName(std::move(name)) {}

  std::int32_t m_iValue = 0;
  fe::String m_sName = fe::String(L"foo");
  Colour m_eColour = Colour::Red;
  const std::int32_t m_iId = 7;
  static inline std::int32_t s_iCount = 0;
  static inline const std::int32_t kLimit = 99;

  std::int32_t Add(std::int32_t x) { return m_iValue + x; }
  static std::int32_t AddStatic(std::int32_t a, std::int32_t b) { return a + b; }
  fe::String Scale(std::int32_t) { return fe::String(L"int"); }
  fe::String Scale(double) { return fe::String(L"double"); }
  fe::String Describe(fe::Ref<fe::Object>) { return fe::String(L"object"); }
  fe::String Describe(fe::Ref<Foo>) { return fe::String(L"foo"); }
  fe::String Paint(Colour c) { return fe::String(c == Colour::Blue ? L"blue" : L"other"); }
  std::int64_t Wide(std::int64_t v) { return v; }
  static bool TryHalve(std::int32_t value, std::int32_t& half) {
    half = value / 2;
    return value % 2 == 0;
  }
  static fe::Ref<Foo> op_Addition(fe::Ref<Foo> a, fe::Ref<Foo> b) {
    return fe::New<Foo>(a->m_iValue + b->m_iValue);
  }
  static bool op_Equality(fe::Ref<Foo> a, fe::Ref<Foo> b) { return a->m_iValue == b->m_iValue; }
  fe::String ToString() const override { return fe::String(L"Foo#") + fe::String(std::to_wstring(m_iValue)); }
};

// A.Shape: an abstract base implementing A.IShape, and A.Square, derived.
class IShape {
public:
  static const fe::Type& TypeOf();
};
class Shape : public fe::Object {
public:
  FE_DECLARE_TYPE()
  virtual double Area() const = 0;
};
class Square : public Shape {
public:
  FE_DECLARE_TYPE()
  Square() = default;
  explicit Square(double side) : m_dSide(side) {}
  double m_dSide = 1;
  double Area() const override { return m_dSide * m_dSide; }
  static fe::String Kind(fe::Ref<Shape>) { return fe::String(L"shape"); }
  static fe::String Kind(fe::Ref<Square>) { return fe::String(L"square"); }
  static fe::String Mark(fe::Ref<Square>, fe::Ref<fe::Object>) { return fe::String(L"a"); }
  static fe::String Mark(fe::Ref<fe::Object>, fe::Ref<Square>) { return fe::String(L"b"); }
};

// A.B.Point: a value type.
class Point : public fe::Object {
public:
  FE_DECLARE_TYPE()
  Point() = default;
  Point(std::int32_t x, std::int32_t y) : m_x(x), m_y(y) {}
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
};

// A.Left, A.Right and the generic A.Pair`2 of them.
class Left : public fe::Object {
public:
  FE_DECLARE_TYPE()
};
class Right : public fe::Object {
public:
  FE_DECLARE_TYPE()
};
// The open definition A.Pair`2; its one construction is Pair<Left, Right>.
class PairDefinition {
public:
  static const fe::Type& TypeOf();
};
template <class T1, class T2> class Pair : public fe::Object {
public:
  FE_DECLARE_TYPE()
  fe::Ref<T1> m_first;
  fe::Ref<T2> m_second;
};
using LeftRight = Pair<Left, Right>;
template <> const fe::Type& LeftRight::TypeOf();

// A.Lost lives in the Shapes module.
class Lost : public fe::Object {
public:
  FE_DECLARE_TYPE()
};

using FooArray = fe::Array<fe::Ref<Foo>>;
using FooArrayArray = fe::Array<fe::Ref<FooArray>>;

} // namespace ScriptTypes

namespace fe {
template <> struct TypeTraits<ScriptTypes::Colour> { static const Type& TypeOf(); };
template <> struct TypeTraits<ScriptTypes::Access> { static const Type& TypeOf(); };
template <> struct TypeTraits<ScriptTypes::IShape> {
  static const Type& TypeOf() { return ScriptTypes::IShape::TypeOf(); }
};
} // namespace fe
