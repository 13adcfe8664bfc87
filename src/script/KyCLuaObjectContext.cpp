#include "script/KyCLuaObjectContext.h"

#include "frontend/Binder.h"
#include "frontend/Box.h"
#include "frontend/Convert.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaTypeDescriptor.h"

#include <cmath>
#include <string>

namespace KyCommonAPI {

const fe::Type& KyCLuaObjectContext::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaObjectContext").Base<fe::Object>().Build();
  return type;
}

KyCLuaObjectContext::KyCLuaObjectContext(const KyCLuaTypeDescriptor* descriptor, MemberInfo member)
    : m_object(descriptor) {
  m_memberInfos.push_back(member);
}

KyCLuaObjectContext::KyCLuaObjectContext(const KyCLuaTypeDescriptor* descriptor) : m_object(descriptor) {}

void KyCLuaObjectContext::Add(MemberInfo member) {
  m_memberInfos.push_back(member);
}

bool KyCLuaObjectContext::IsMethodStatic() const {
  const MemberInfo* first = FirstMemberInfo();
  if (first == nullptr)
    return true;
  if (auto* m = std::get_if<const fe::MethodInfo*>(first))
    return (*m)->IsStatic();
  if (auto* f = std::get_if<const fe::FieldInfo*>(first))
    return (*f)->IsStatic();
  return true;
}

std::vector<const fe::Type*> KyCLuaObjectContext::GetTypes(std::span<const fe::Value> values) {
  std::vector<const fe::Type*> types;
  types.reserve(values.size());
  for (const fe::Value& v : values)
    types.push_back(v.IsNull() ? &fe::Object::TypeOf() : v.GetType());
  return types;
}

const std::vector<const fe::Type*>*
KyCLuaObjectContext::GetTypesForBinding(std::span<const fe::Value> values,
                                        std::vector<const fe::Type*>& rStorage) {
  if (values.size() == 1 && values[0].IsNull())
    return nullptr;
  rStorage = GetTypes(values);
  return &rStorage;
}

fe::Value KyCLuaObjectContext::DefaultValue(const fe::Type& type) {
  if (type.IsEnum())
    return fe::Value(fe::Ref<fe::Object>(fe::New<fe::EnumBox>(type, 0)));
  if (type.IsPrimitive())
    return fe::Convert::ChangeType(fe::Value(std::int32_t{0}), type);
  return fe::Value(type.CreateInstance());
}

fe::Value KyCLuaObjectContext::Convert(const fe::Value& value, const fe::Type& parameterType) {
  if (value.IsNull())
    return value;
  if (parameterType.IsAssignableFrom(*value.GetType()))
    return value;
  if (value.Is<double>() && parameterType.IsEnum()) {
    const double d = std::trunc(value.Get<double>());
    // 2^63 is exact; a double beyond 64 bits has no integer part to take.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
      throw fe::OverflowException(L"Arithmetic operation resulted in an overflow.");
    return fe::Value(fe::Ref<fe::Object>(fe::New<fe::EnumBox>(parameterType, static_cast<std::int64_t>(d))));
  }
  return fe::Convert::ChangeType(value, parameterType);
}

fe::String KyCLuaObjectContext::GetLibNameOfType(const fe::Type& type, bool bShort) {
  std::wstring name(type.Name().View());
  if (type.IsGenericType()) {
    if (auto tick = name.find(L'`'); tick != std::wstring::npos)
      name.resize(tick);
    for (const fe::Type* argument : type.GetGenericArguments()) {
      name += L'_';
      name += GetLibNameOfType(*argument, true).View();
    }
  } else if (type.IsArray()) {
    if (auto open = name.find(L'['); open != std::wstring::npos) {
      std::wstring rest = name.substr(open);
      for (std::size_t at; (at = rest.find(L"[]")) != std::wstring::npos;)
        rest.replace(at, 2, L"O");
      name = name.substr(0, open) + L"_" + rest;
    }
  }
  if (!bShort && type.Namespace().Length() != 0)
    name = std::wstring(type.Namespace().View()) + L"." + name;
  return fe::String(std::wstring_view(name));
}

void KyCLuaObjectContext::Invoke(const fe::Ref<KyCAPILuaEventArgs>& args) const {
  std::span<const fe::Value> params = args->Parameters();
  std::vector<fe::Value>& results = args->Results();
  const MemberInfo* first = FirstMemberInfo();
  if (first == nullptr)
    throw KyCLuaException(L"LuaMethod: No KyCLuaObjectContext defined.");

  const fe::Type* type = nullptr;
  const bool constructor = std::holds_alternative<const fe::Type*>(*first);
  if (constructor) {
    type = std::get<const fe::Type*>(*first);
    if (params.empty()) {
      results.push_back(DefaultValue(*type));
      return;
    }
  } else {
    type = &m_object->DescribedType();
  }

  fe::Ref<fe::Object> instance;
  if (!constructor && !IsMethodStatic()) {
    if (params.empty())
      throw KyCLuaException(L"LuaMethod: Wrong numbers of arguments (1-n).");
    const fe::Type* given = params[0].GetType();
    if (given == nullptr || !given->IsSameOrSubclassOf(*type))
      throw KyCLuaException(fe::String::Concat(
          {L"LuaMethod: Instance is not a ", type->FullName().View(), L". Do you use '.' instead of ':' ?"}));
    instance = params[0].ToObject();
    params = params.subspan(1);
  }

  std::vector<const fe::Type*> typeStorage;
  std::span<const fe::ParameterInfo> parameters;
  const fe::MethodInfo* method = nullptr;
  const fe::ConstructorInfo* ctor = nullptr;
  if (constructor) {
    auto all = type->GetConstructors();
    if (all.size() == 1) {
      ctor = &all[0];
    } else {
      std::vector<const fe::ConstructorInfo*> candidates;
      for (auto& c : all)
        candidates.push_back(&c);
      ctor = fe::Binder::SelectConstructor(candidates, GetTypesForBinding(params, typeStorage));
      if (ctor == nullptr)
        throw KyCLuaException(fe::String::Concat(
            {L"Invoke: Cannot match Constructor for Type ", type->FullName().View(), L"."}));
    }
    parameters = ctor->GetParameters();
  } else {
    if (m_memberInfos.size() == 1) {
      method = std::get<const fe::MethodInfo*>(m_memberInfos[0]);
    } else {
      std::vector<const fe::MethodInfo*> candidates;
      for (const MemberInfo& m : m_memberInfos)
        candidates.push_back(std::get<const fe::MethodInfo*>(m));
      method = fe::Binder::SelectMethod(candidates, GetTypesForBinding(params, typeStorage));
      if (method == nullptr)
        throw KyCLuaException(
            fe::String::Concat({L"Invoke: Cannot match Method ", candidates[0]->Name().View(), L" in ",
                                type->FullName().View(), L"."}));
    }
    parameters = method->GetParameters();
  }

  // The platform's count error, before anything is converted.
  fe::detail::CheckArgumentCount(params.size(), parameters.size());
  std::vector<fe::Value> converted;
  converted.reserve(params.size());
  for (std::size_t i = 0; i < params.size(); ++i)
    converted.push_back(Convert(params[i], parameters[i]));

  if (ctor != nullptr) {
    results.push_back(fe::Value(ctor->Invoke(converted)));
    return;
  }
  fe::Value result = method->Invoke(instance.get(), converted);
  if (method->ReturnType() != nullptr)
    results.push_back(std::move(result));
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].IsOut())
      results.push_back(converted[i]);
}

} // namespace KyCommonAPI
