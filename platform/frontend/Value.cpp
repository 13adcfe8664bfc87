#include "frontend/Value.h"

#include "frontend/Box.h"
#include "frontend/Exception.h"
#include "frontend/Format.h"
#include "frontend/Type.h"

namespace fe {

Value::Value(String v) {
  if (!v.IsNull())
    m_v = std::move(v);
}

Value::Value(Ref<Object> v) {
  if (v != nullptr)
    m_v = std::move(v);
}

const Type* Value::GetType() const {
  return std::visit(
      [](const auto& v) -> const Type* {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<T, Ref<Object>>)
          return &v->GetType();
        else
          return &fe::TypeOf<T>();
      },
      m_v);
}

Ref<Object> Value::ToObject() const {
  return std::visit(
      [](const auto& v) -> Ref<Object> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<T, Ref<Object>>)
          return v;
        else
          return Box<T>::Of(v);
      },
      m_v);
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
  if (auto* s = std::get_if<String>(&m_v))
    return *s;
  if (auto* o = std::get_if<Ref<Object>>(&m_v))
    return (*o)->ToString();
  return ToObject()->ToString();
}

bool operator==(const Value& a, const Value& b) {
  if (a.m_v.index() != b.m_v.index())
    return false;
  if (auto* o = std::get_if<Ref<Object>>(&a.m_v))
    return Equals(o->get(), std::get<Ref<Object>>(b.m_v).get());
  return a.m_v == b.m_v;
}

void Value::ThrowInvalidCast(const Type& target) const {
  const Type* source = GetType();
  throw InvalidCastException(String::Concat({L"Unable to cast object of type '",
                                             source ? source->FullName().View() : std::wstring_view(L"null"),
                                             L"' to type '", target.FullName().View(), L"'."}));
}

} // namespace fe
