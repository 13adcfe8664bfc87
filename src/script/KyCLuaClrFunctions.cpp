#include "script/KyCLuaClrFunctions.h"

#include "frontend/Binder.h"
#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaFunctionAttribute.h"
#include "script/KyCLuaObjectContext.h"
#include "script/KyCLuaTypeDescriptor.h"

#include <string>

namespace KyCommonAPI {

namespace {
fe::Ref<fe::Attribute> Function(const wchar_t* name, const wchar_t* usage, const wchar_t* sentence) {
  return fe::New<KyCLuaFunctionAttribute>(fe::String(name),
                                          fe::String::Concat({L"usage: ", usage, L" -- ", sentence}));
}

std::wstring Position(std::size_t i) {
  return std::to_wstring(i);
}

void CheckCount(std::size_t n, std::size_t min, std::size_t max, const wchar_t* text) {
  if (n < min || n > max)
    throw KyCLuaException(text);
}

void CheckNotNil(const fe::Value& v, std::size_t position) {
  if (v.IsNull())
    throw KyCLuaException(fe::String::Concat({L"Argument ", Position(position), L" is nil"}));
}

const fe::Type& FoundType(const fe::Value& arg) {
  const fe::Type* type = KyCLuaClrFunctions::GetTypeByLuaArg(arg);
  if (type == nullptr)
    throw KyCLuaException(
        fe::String::Concat({L"Argument 0: Type not found '", arg.ToString().View(), L"'."}));
  return *type;
}

fe::Value TypeValue(const fe::Type* type) {
  return type == nullptr ? fe::Value() : fe::Value(type->AsObject());
}

// Calls the method of that name among the candidates that accepts the
// arguments by their types; the arguments are passed as they are (lossless
// widenings aside). The result is null for a method without result.
fe::Value InvokeByName(const fe::Type& type, const fe::String& name,
                       const std::vector<const fe::MethodInfo*>& all, fe::Object* instance,
                       std::span<const fe::Value> arguments) {
  std::vector<const fe::MethodInfo*> candidates;
  for (const fe::MethodInfo* m : all)
    if (m->Name() == name)
      candidates.push_back(m);
  std::vector<const fe::Type*> storage;
  const fe::MethodInfo* method =
      fe::Binder::SelectMethod(candidates, KyCLuaObjectContext::GetTypesForBinding(arguments, storage));
  if (method == nullptr)
    throw fe::MemberAccessException(
        fe::String::Concat({L"Method '", type.FullName().View(), L".", name.View(), L"' not found."}));
  std::vector<fe::Value> values(arguments.begin(), arguments.end());
  fe::Binder::Widen(method->GetParameters(), values);
  return method->Invoke(instance, values);
}
} // namespace

const fe::Type& KyCLuaClrFunctions::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaClrFunctions",
                      fe::TypeFlags::Abstract | fe::TypeFlags::Sealed)
          .Base<fe::Object>()
          .Attribute(fe::New<KyCLuaAutoRegisterAttribute>(fe::String(L"dotnet")))
          .Method<&LuaNew>(L"LuaNew",
                           {Function(L"New", L"New({\"full-type-name\"|type object} [, parameters])",
                                     L"Erzeugt ein Objekt.")})
          .Method<&LuaTypeOf>(L"LuaTypeOf",
                              {Function(L"TypeOf", L"TypeOf(\"full-type-name\")", L"Liefert den Typ.")})
          .Method<&LuaMakeGenericType>(
              L"LuaMakeGenericType",
              {Function(
                  L"MakeGenericType",
                  L"MakeGeneric(\"full-type-name\", \"full-type-name-gen1\" [,\"full-type-name-genN\"] )",
                  L"Liefert den generischen Typ.")})
          .Method<&LuaGetType>(L"LuaGetType", {Function(L"GetType", L"GetType(object)", L"Liefert den Typ.")})
          .Method<&LuaRegisterType>(
              L"LuaRegisterType",
              {Function(L"RegisterType", L"RegisterType(\"full-type-name\" [, baseTypesToo])",
                        L"Registriert den Typ.")})
          .Method<&LuaUnregisterType>(
              L"LuaUnregisterType",
              {Function(L"UnregisterType", L"UnregisterType(\"full-type-name\" [, baseTypesToo])",
                        L"Entfernt die Registrierung des Typs.")})
          .Method<&LuaInvoke>(L"LuaInvoke",
                              {Function(L"Invoke", L"Invoke(object, \"functionName\" [, parameters])",
                                        L"F\u00fchrt eine Methode des Objekts aus.")})
          .Method<&LuaInvokeStatic>(
              L"LuaInvokeStatic",
              {Function(L"InvokeStatic",
                        L"InvokeStatic({\"full-type-name\"|type object}, \"functionName\" [, parameters])",
                        L"F\u00fchrt eine statische Methode aus.")})
          .Build();
  return type;
}

const fe::Type* KyCLuaClrFunctions::GetTypeByLuaArg(const fe::Value& arg) {
  if (arg.Is<fe::String>())
    return KyCLuaTypeDescriptor::GetType(arg.Get<fe::String>());
  if (arg.Is<fe::Ref<fe::Object>>())
    if (auto* type = dynamic_cast<const fe::Type*>(arg.Get<fe::Ref<fe::Object>>().get()))
      return type;
  throw KyCLuaException(L"Argument 0 is not a string or Type");
}

void KyCLuaClrFunctions::LuaNew(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 1, SIZE_MAX, L"Wrong numbers of arguments (1-n).");
  CheckNotNil(params[0], 0);
  const fe::Type& type = FoundType(params[0]);
  auto rest = params.subspan(1);
  if (rest.empty()) {
    args->Results().push_back(KyCLuaObjectContext::DefaultValue(type));
    return;
  }
  std::vector<const fe::ConstructorInfo*> candidates;
  for (auto& c : type.GetConstructors())
    candidates.push_back(&c);
  std::vector<const fe::Type*> storage;
  const fe::ConstructorInfo* ctor =
      type.IsAbstract()
          ? nullptr
          : fe::Binder::SelectConstructor(candidates, KyCLuaObjectContext::GetTypesForBinding(rest, storage));
  if (ctor == nullptr)
    throw fe::MemberAccessException(
        fe::String::Concat({L"Constructor on type '", type.FullName().View(), L"' not found."}));
  std::vector<fe::Value> values(rest.begin(), rest.end());
  fe::Binder::Widen(ctor->GetParameters(), values);
  args->Results().push_back(fe::Value(ctor->Invoke(values)));
}

void KyCLuaClrFunctions::LuaTypeOf(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 1, 1, L"Wrong numbers of arguments (1).");
  CheckNotNil(params[0], 0);
  args->Results().push_back(TypeValue(GetTypeByLuaArg(params[0])));
}

void KyCLuaClrFunctions::LuaMakeGenericType(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 2, SIZE_MAX, L"Wrong numbers of arguments (2-n).");
  CheckNotNil(params[0], 0);
  if (const fe::Type* definition = GetTypeByLuaArg(params[0])) {
    std::vector<const fe::Type*> arguments;
    for (std::size_t i = 1; i < params.size(); ++i) {
      CheckNotNil(params[i], i);
      const fe::Type* t = GetTypeByLuaArg(params[i]);
      if (t == nullptr)
        throw fe::ArgumentNullException(L"typeArguments");
      arguments.push_back(t);
    }
    args->Results().push_back(TypeValue(&definition->MakeGenericType(arguments)));
    return;
  }
  std::wstring name(params[0].ToString().View());
  name += L'`';
  name += std::to_wstring(params.size() - 1);
  name += L'[';
  for (std::size_t i = 1; i < params.size(); ++i) {
    CheckNotNil(params[i], i);
    const fe::Type* t = GetTypeByLuaArg(params[i]);
    if (t == nullptr)
      throw KyCLuaException(fe::String::Concat(
          {L"Argument ", Position(i), L": Type '", params[i].ToString().View(), L"' cannot found"}));
    if (i > 1)
      name += L',';
    name += L'[';
    name += t->ModuleQualifiedName().View();
    name += L']';
  }
  name += L']';
  const fe::String text(std::wstring_view{name});
  const fe::Type* found = KyCLuaTypeDescriptor::GetType(text);
  if (found == nullptr)
    throw KyCLuaException(fe::String::Concat({L"Type '", text.View(), L"' cannot found"}));
  args->Results().push_back(TypeValue(found));
}

void KyCLuaClrFunctions::LuaGetType(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 1, 1, L"Wrong numbers of arguments (1).");
  CheckNotNil(params[0], 0);
  args->Results().push_back(TypeValue(params[0].GetType()));
}

namespace {
template <int (*Apply)(const fe::Type&, bool)> void RegistryCall(const fe::Ref<KyCAPILuaEventArgs>& args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 1, 2, L"Wrong numbers of arguments (1-2).");
  CheckNotNil(params[0], 0);
  const fe::Type& type = FoundType(params[0]);
  bool baseTypesToo = false;
  if (params.size() == 2) {
    if (!params[1].Is<bool>())
      throw KyCLuaException(L"Argument 1 is not a bool");
    baseTypesToo = params[1].Get<bool>();
  }
  Apply(type, baseTypesToo);
}
} // namespace

void KyCLuaClrFunctions::LuaRegisterType(Sender, Args args) {
  RegistryCall<&KyCLuaTypeDescriptor::AddDescriptor>(args);
}

void KyCLuaClrFunctions::LuaUnregisterType(Sender, Args args) {
  RegistryCall<&KyCLuaTypeDescriptor::RemoveDescriptor>(args);
}

void KyCLuaClrFunctions::LuaInvoke(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 2, SIZE_MAX, L"Wrong numbers of arguments (2-n).");
  CheckNotNil(params[0], 0);
  if (!params[1].Is<fe::String>())
    throw KyCLuaException(L"Argument 1 (functionName) is not a string");
  fe::Ref<fe::Object> instance = params[0].ToObject();
  const fe::Type& type = *params[0].GetType();
  args->Results().push_back(InvokeByName(type, params[1].Get<fe::String>(), type.GetInstanceMethods(),
                                         instance.get(), params.subspan(2)));
}

void KyCLuaClrFunctions::LuaInvokeStatic(Sender, Args args) {
  auto params = args->Parameters();
  CheckCount(params.size(), 2, SIZE_MAX, L"Wrong numbers of arguments (2-n).");
  CheckNotNil(params[0], 0);
  const fe::Type& type = FoundType(params[0]);
  if (!params[1].Is<fe::String>())
    throw KyCLuaException(L"Argument 1 (functionName) is not a string");
  args->Results().push_back(
      InvokeByName(type, params[1].Get<fe::String>(), type.GetStaticMethods(), nullptr, params.subspan(2)));
}

} // namespace KyCommonAPI
