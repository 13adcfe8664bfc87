#include "frontend/Value.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "frontend/Type.h"

#include <cstring>
#include <new>
#include <type_traits>

namespace fe {

namespace {
// Calls f with the held value as its own class; with nothing for null.
template <class F> decltype(auto) Visit(ValueKind kind, const void* slot, F&& f) {
  auto as = [slot]<class T>(T*) -> const T& { return *std::launder(static_cast<const T*>(slot)); };
  switch (kind) {
  case ValueKind::Null:
    return f();
  case ValueKind::Boolean:
    return f(as(static_cast<bool*>(nullptr)));
  case ValueKind::Char:
    return f(as(static_cast<wchar_t*>(nullptr)));
  case ValueKind::SByte:
    return f(as(static_cast<std::int8_t*>(nullptr)));
  case ValueKind::Byte:
    return f(as(static_cast<std::uint8_t*>(nullptr)));
  case ValueKind::Int16:
    return f(as(static_cast<std::int16_t*>(nullptr)));
  case ValueKind::UInt16:
    return f(as(static_cast<std::uint16_t*>(nullptr)));
  case ValueKind::Int32:
    return f(as(static_cast<std::int32_t*>(nullptr)));
  case ValueKind::UInt32:
    return f(as(static_cast<std::uint32_t*>(nullptr)));
  case ValueKind::Int64:
    return f(as(static_cast<std::int64_t*>(nullptr)));
  case ValueKind::UInt64:
    return f(as(static_cast<std::uint64_t*>(nullptr)));
  case ValueKind::Single:
    return f(as(static_cast<float*>(nullptr)));
  case ValueKind::Double:
    return f(as(static_cast<double*>(nullptr)));
  case ValueKind::Decimal:
    return f(as(static_cast<Decimal*>(nullptr)));
  case ValueKind::String:
    return f(as(static_cast<String*>(nullptr)));
  case ValueKind::Object:
    break;
  }
  return f(as(static_cast<Ref<Object>*>(nullptr)));
}
} // namespace

void Value::Destroy() noexcept {
  if (m_kind == ValueKind::String)
    std::launder(reinterpret_cast<String*>(&m_slot))->~String();
  else if (m_kind == ValueKind::Object)
    std::launder(reinterpret_cast<Ref<Object>*>(&m_slot))->~Ref();
  m_kind = ValueKind::Null;
}

namespace {
// Copies the slot of null, a number, a character, a boolean or a decimal:
// the words that Hold() stored, which are read as they were written (a
// narrower store would hold up a wider read that follows it closely).
void CopyPlainSlot(void* pTo, const void* pFrom, ValueKind kind) noexcept {
  static_assert(std::is_trivially_copyable_v<Decimal>);
  if (kind == ValueKind::Decimal)
    std::memcpy(pTo, pFrom, sizeof(Decimal));
  else
    std::memcpy(pTo, pFrom, sizeof(std::uint64_t));
}
} // namespace

void Value::ConstructFrom(const Value& other) {
  if (other.m_kind == ValueKind::String)
    ::new (static_cast<void*>(&m_slot)) String(*std::launder(reinterpret_cast<const String*>(&other.m_slot)));
  else if (other.m_kind == ValueKind::Object)
    ::new (static_cast<void*>(&m_slot))
        Ref<Object>(*std::launder(reinterpret_cast<const Ref<Object>*>(&other.m_slot)));
  else
    CopyPlainSlot(&m_slot, &other.m_slot, other.m_kind);
  m_kind = other.m_kind;
}

// The source keeps its kind, holding a moved-from text or reference.
void Value::ConstructFrom(Value&& other) noexcept {
  if (other.m_kind == ValueKind::String)
    ::new (static_cast<void*>(&m_slot))
        String(std::move(*std::launder(reinterpret_cast<String*>(&other.m_slot))));
  else if (other.m_kind == ValueKind::Object)
    ::new (static_cast<void*>(&m_slot))
        Ref<Object>(std::move(*std::launder(reinterpret_cast<Ref<Object>*>(&other.m_slot))));
  else
    CopyPlainSlot(&m_slot, &other.m_slot, other.m_kind);
  m_kind = other.m_kind;
}

Value::Value(const Value& other) {
  ConstructFrom(other);
}

Value::Value(Value&& other) noexcept {
  ConstructFrom(std::move(other));
}

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);
    Destroy();
    ConstructFrom(std::move(copy));
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    Destroy();
    ConstructFrom(std::move(other));
  }
  return *this;
}

Value::~Value() {
  Destroy();
}

Value::Value(String v) {
  if (!v.IsNull()) {
    ::new (static_cast<void*>(&m_slot)) String(std::move(v));
    m_kind = ValueKind::String;
  }
}

Value::Value(Ref<Object> v) {
  if (v != nullptr) {
    ::new (static_cast<void*>(&m_slot)) Ref<Object>(std::move(v));
    m_kind = ValueKind::Object;
  }
}

const Type* Value::GetType() const {
  return Visit(m_kind, &m_slot, []<class... T>(const T&... v) -> const Type* {
    if constexpr (sizeof...(T) == 0)
      return nullptr;
    else if constexpr ((std::is_same_v<T, Ref<Object>> && ...))
      return (&v->GetType(), ...);
    else
      return &fe::TypeOf<T...>();
  });
}

Ref<Object> Value::ToObject() const {
  return Visit(m_kind, &m_slot, []<class... T>(const T&... v) -> Ref<Object> {
    if constexpr (sizeof...(T) == 0)
      return nullptr;
    else if constexpr ((std::is_same_v<T, Ref<Object>> && ...))
      return (v, ...);
    else
      return (Box<T>::Of(v), ...);
  });
}

namespace {
template <class T> bool Unbox(const Ref<Object>& obj, Value& out) {
  if (auto* box = dynamic_cast<const Box<T>*>(obj.get())) {
    out = Value(box->Get());
    return true;
  }
  return false;
}
} // namespace

Value Value::FromObject(Ref<Object> obj) {
  Value v;
  if (obj == nullptr || Unbox<bool>(obj, v) || Unbox<wchar_t>(obj, v) || Unbox<std::int8_t>(obj, v) ||
      Unbox<std::uint8_t>(obj, v) || Unbox<std::int16_t>(obj, v) || Unbox<std::uint16_t>(obj, v) ||
      Unbox<std::int32_t>(obj, v) || Unbox<std::uint32_t>(obj, v) || Unbox<std::int64_t>(obj, v) ||
      Unbox<std::uint64_t>(obj, v) || Unbox<float>(obj, v) || Unbox<double>(obj, v) ||
      Unbox<Decimal>(obj, v) || Unbox<String>(obj, v))
    return v;
  return Value(std::move(obj));
}

String Value::ToString() const {
  if (IsNull())
    return String::Empty;
  if (m_kind == ValueKind::String)
    return Get<String>();
  if (m_kind == ValueKind::Object)
    return Get<Ref<Object>>()->ToString();
  return ToObject()->ToString();
}

bool operator==(const Value& a, const Value& b) {
  if (a.m_kind != b.m_kind)
    return false;
  if (a.m_kind == ValueKind::Object)
    return Equals(a.Get<Ref<Object>>().get(), b.Get<Ref<Object>>().get());
  return Visit(a.m_kind, &a.m_slot, [&b]<class... T>(const T&... v) {
    if constexpr (sizeof...(T) == 0)
      return true;
    else
      return ((v == b.Get<T>()) && ...);
  });
}

void Value::ThrowInvalidCast(const Type& target) const {
  const Type* source = GetType();
  throw InvalidCastException(String::Concat({L"Unable to cast object of type '",
                                             source ? source->FullName().View() : std::wstring_view(L"null"),
                                             L"' to type '", target.FullName().View(), L"'."}));
}

} // namespace fe
