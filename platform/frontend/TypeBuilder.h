#pragma once
#include "frontend/Attribute.h"
#include "frontend/Module.h"
#include "frontend/Object.h"
#include "frontend/Type.h"
#include "frontend/Value.h"

#include <cstddef>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace fe {

namespace detail {
[[noreturn]] void ThrowInstanceMissing();
[[noreturn]] void ThrowInstanceMismatch();
void CheckArgumentCount(std::size_t given, std::size_t expected);

template <class C> C* InstanceOf(const Object* instance) {
  if (instance == nullptr)
    ThrowInstanceMissing();
  auto* self = dynamic_cast<const C*>(instance);
  if (self == nullptr)
    ThrowInstanceMismatch();
  // Fields and methods are reached through one getter shape; writable access
  // is only taken for setters and non-const methods.
  return const_cast<C*>(self);
}

template <class P> struct MemberTraits;
template <class C, class T> struct MemberTraits<T C::*> {
  using Class = C;
  using Value = T;
};

template <class A>
constexpr bool IsOutParameter = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;

template <class T> TypeGetter GetterOf() {
  if constexpr (std::is_void_v<T>)
    return nullptr;
  else
    return &fe::TypeOf<std::remove_cvref_t<T>>;
}

template <class A> std::remove_cvref_t<A> ArgumentFromValue(const Value& v) {
  using T = std::remove_cvref_t<A>;
  if constexpr (IsOutParameter<A>)
    if (v.IsNull())
      return T{};
  return FromValue<T>(v);
}

template <class... A> std::vector<ParameterInfo> ParametersOf() {
  return {ParameterInfo(GetterOf<A>(), IsOutParameter<A>)...};
}

template <class F> struct FunctionTraits;
template <class R, class... A> struct FunctionTraits<R (*)(A...)> {
  static constexpr bool isStatic = true;
  using Class = void;
  using Result = R;
  static std::vector<ParameterInfo> Parameters() { return ParametersOf<A...>(); }
  template <auto Fn> static Value Invoke(Object*, std::span<Value> args) {
    return Call<Fn>(nullptr, args, std::index_sequence_for<A...>{});
  }
  template <auto Fn, std::size_t... I>
  static Value Call(void*, std::span<Value> args, std::index_sequence<I...>) {
    CheckArgumentCount(args.size(), sizeof...(A));
    std::tuple<std::remove_cvref_t<A>...> values{ArgumentFromValue<A>(args[I])...};
    auto writeBack = [&] {
      ((IsOutParameter<A> ? void(args[I] = ToValue(std::get<I>(values))) : void()), ...);
    };
    if constexpr (std::is_void_v<R>) {
      Fn(std::get<I>(values)...);
      writeBack();
      return Value();
    } else {
      Value result = ToValue<std::remove_cvref_t<R>>(Fn(std::get<I>(values)...));
      writeBack();
      return result;
    }
  }
};
template <class R, class C, class... A> struct MemberFunctionTraits {
  static constexpr bool isStatic = false;
  using Class = C;
  using Result = R;
  static std::vector<ParameterInfo> Parameters() { return ParametersOf<A...>(); }
  template <auto Fn> static Value Invoke(Object* instance, std::span<Value> args) {
    return Call<Fn>(InstanceOf<C>(instance), args, std::index_sequence_for<A...>{});
  }
  template <auto Fn, std::size_t... I>
  static Value Call(C* self, std::span<Value> args, std::index_sequence<I...>) {
    CheckArgumentCount(args.size(), sizeof...(A));
    std::tuple<std::remove_cvref_t<A>...> values{ArgumentFromValue<A>(args[I])...};
    auto writeBack = [&] {
      ((IsOutParameter<A> ? void(args[I] = ToValue(std::get<I>(values))) : void()), ...);
    };
    if constexpr (std::is_void_v<R>) {
      (self->*Fn)(std::get<I>(values)...);
      writeBack();
      return Value();
    } else {
      Value result = ToValue<std::remove_cvref_t<R>>((self->*Fn)(std::get<I>(values)...));
      writeBack();
      return result;
    }
  }
};
template <class R, class... A> struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> : MemberFunctionTraits<R, C, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : MemberFunctionTraits<R, const C, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : MemberFunctionTraits<R, C, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : MemberFunctionTraits<R, const C, A...> {};

template <class T, class... P, std::size_t... I>
Ref<Object> Construct(std::span<Value> args, std::index_sequence<I...>) {
  CheckArgumentCount(args.size(), sizeof...(P));
  return New<T>(FromValue<std::remove_cvref_t<P>>(args[I])...);
}
} // namespace detail

// Builds the one type object of a class, enumeration or interface. Generated
// code and hand-written classes alike define their TypeOf() with it:
//
//   const fe::Type& KySPatient::TypeOf() {
//     static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI.Consts", L"KySPatient")
//         .Base<KySItemInfoBase>()
//         .Constructor<KySPatient>()
//         .Field<&KySPatient::m_sName>(L"m_sName")
//         .Build();
//     return type;
//   }
//
// Referenced types are kept as TypeOf functions and resolved on first use, so
// a type may name itself or a type that is not built yet.
class TypeBuilder {
public:
  TypeBuilder(ModuleGetter module, String ns, String name, TypeFlags flags = TypeFlags::None);
  TypeBuilder(TypeBuilder&&) noexcept;
  TypeBuilder& operator=(TypeBuilder&&) noexcept;
  ~TypeBuilder();

  // An enumeration type; members must have static storage (a generated table).
  static TypeBuilder Enum(ModuleGetter module, String ns, String name, std::span<const EnumMember> members,
                          bool flagSet = false);

  TypeBuilder& Base(const Type& base);
  template <class B> TypeBuilder& Base() { return Base(fe::TypeOf<B>()); }
  TypeBuilder& Flags(TypeFlags flags);
  // A constructed generic type; the arguments in order.
  TypeBuilder& GenericArguments(std::initializer_list<TypeGetter> arguments);
  // A constructed generic type of the open type definition.
  TypeBuilder& GenericDefinition(TypeGetter definition);
  // An open generic type (Name`N) with the constructions MakeGenericType can give.
  TypeBuilder& Constructions(std::initializer_list<TypeGetter> constructions);
  // An array type of the element type.
  TypeBuilder& ElementType(TypeGetter element);
  // An interface this type implements.
  TypeBuilder& Interface(TypeGetter interfaceType);
  template <class I> TypeBuilder& Interface() { return Interface(&fe::TypeOf<I>); }
  // InvalidOperationException when the attribute may not stand on this kind of
  // type or stands here already and allows only one.
  TypeBuilder& Attribute(Ref<fe::Attribute> attribute);

  // A public field: Member is &C::field (an instance field; const means
  // read-only) or &C::staticField (a static; const means constant).
  template <auto Member> TypeBuilder& Field(String name, std::vector<Ref<fe::Attribute>> attributes = {}) {
    using P = decltype(Member);
    if constexpr (std::is_member_object_pointer_v<P>) {
      using C = typename detail::MemberTraits<P>::Class;
      using T = typename detail::MemberTraits<P>::Value;
      FieldInfo::Setter set = nullptr;
      if constexpr (!std::is_const_v<T>)
        set = [](Object* instance, const Value& v) {
          detail::InstanceOf<C>(instance)->*Member = FromValue<std::remove_cv_t<T>>(v);
        };
      return AddField(FieldInfo(
          std::move(name), detail::GetterOf<T>(),
          [](const Object* instance) { return ToValue(detail::InstanceOf<C>(instance)->*Member); }, set,
          false, false, std::move(attributes)));
    } else {
      static_assert(std::is_pointer_v<P>, "Field takes &Class::member or &Class::staticMember");
      using T = std::remove_pointer_t<P>;
      FieldInfo::Setter set = nullptr;
      if constexpr (!std::is_const_v<T>)
        set = [](Object*, const Value& v) { *Member = FromValue<std::remove_cv_t<T>>(v); };
      return AddField(FieldInfo(
          std::move(name), detail::GetterOf<T>(), [](const Object*) { return ToValue(*Member); }, set, true,
          std::is_const_v<T>, std::move(attributes)));
    }
  }

  // A public constructor of class T with the parameters P.
  template <class T, class... P> TypeBuilder& Constructor() {
    return AddConstructor(ConstructorInfo(detail::ParametersOf<P...>(), [](std::span<Value> args) {
      return detail::Construct<T, P...>(args, std::index_sequence_for<P...>{});
    }));
  }

  // A public method: &C::Method (instance) or &C::StaticMethod. A parameter
  // taken by non-const reference is an out parameter.
  template <auto Fn> TypeBuilder& Method(String name, std::vector<Ref<fe::Attribute>> attributes = {}) {
    using Traits = detail::FunctionTraits<decltype(Fn)>;
    return AddMethod(MethodInfo(std::move(name), detail::GetterOf<typename Traits::Result>(),
                                Traits::Parameters(), Traits::isStatic, &Traits::template Invoke<Fn>,
                                std::move(attributes)));
  }
  // A public method that overrides a virtual method of a base type of the
  // same name and parameters: Fn is &Derived::Method.
  template <auto Fn> TypeBuilder& Override(String name, std::vector<Ref<fe::Attribute>> attributes = {}) {
    using Traits = detail::FunctionTraits<decltype(Fn)>;
    static_assert(!Traits::isStatic, "only instance methods override");
    return AddMethod(MethodInfo(std::move(name), detail::GetterOf<typename Traits::Result>(),
                                Traits::Parameters(), false, &Traits::template Invoke<Fn>,
                                std::move(attributes), true));
  }

  // Finishes the type and adds it to its module. The type lives for the rest
  // of the process.
  const Type& Build();

private:
  TypeBuilder& AddField(FieldInfo field);
  TypeBuilder& AddConstructor(ConstructorInfo constructor);
  TypeBuilder& AddMethod(MethodInfo method);

  std::unique_ptr<Type> m_type;
};

} // namespace fe
