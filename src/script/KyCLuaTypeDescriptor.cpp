#include "script/KyCLuaTypeDescriptor.h"

#include "frontend/Exception.h"
#include "frontend/Module.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "script/KyCAPINameComparer.h"
#include "script/KyCLuaException.h"
#include "script/KyCLuaObjectContext.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace KyCommonAPI {

namespace {
struct Metamethod {
  std::wstring_view op;
  const wchar_t* name;
};
constexpr Metamethod kMetamethods[] = {
    {L"op_Addition", L"__add"},  {L"op_Subtraction", L"__sub"},    {L"op_Multiply", L"__mul"},
    {L"op_Division", L"__div"},  {L"op_Modulus", L"__mod"},        {L"op_Equality", L"__eq"},
    {L"op_Inequality", L"__ne"}, {L"op_GreaterThan", L"__gt"},     {L"op_GreaterThanOrEqual", L"__ge"},
    {L"op_LessThan", L"__lt"},   {L"op_LessThanOrEqual", L"__le"},
};

fe::String HandlerName(const fe::String& methodName) {
  for (const Metamethod& m : kMetamethods)
    if (m.op == methodName.View())
      return fe::String(m.name);
  return methodName;
}

// The context of the handler that runs the call, or the failure with its text.
const KyCLuaObjectContext& ContextOf(const fe::Ref<fe::Object>& sender, const wchar_t* failure) {
  if (auto handler = fe::As<KyCAPILuaHandler>(sender))
    if (handler->Context().Is<fe::Ref<fe::Object>>())
      if (auto* context =
              dynamic_cast<const KyCLuaObjectContext*>(handler->Context().Get<fe::Ref<fe::Object>>().get()))
        return *context;
  throw KyCLuaException(failure);
}

const fe::FieldInfo& FieldOf(const KyCLuaObjectContext& context, const wchar_t* failure) {
  const auto* member = context.FirstMemberInfo();
  if (member == nullptr || !std::holds_alternative<const fe::FieldInfo*>(*member))
    throw KyCLuaException(failure);
  return *std::get<const fe::FieldInfo*>(*member);
}

fe::Value ContextValue(fe::Ref<KyCLuaObjectContext> context) {
  return fe::Value(fe::Ref<fe::Object>(std::move(context)));
}
} // namespace

const fe::Type& KyCLuaTypeDescriptor::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaTypeDescriptor")
                                    .Base<KyCLuaGlueBase>()
                                    .Build();
  return type;
}

KyCLuaTypeDescriptor::KyCLuaTypeDescriptor(const fe::Type* type) : m_type(type) {
  if (type == nullptr)
    throw fe::ArgumentNullException(L"type");
  m_libraryName = fe::String(L"dotnet.types.") + KyCLuaObjectContext::GetLibNameOfType(*type, false);
}

void KyCLuaTypeDescriptor::RegisterLuaFunctions(fe::ISynchronizeInvoke* sync) {
  if (!m_bRegistered && !HasHandlers())
    CollectHandlers(sync);
}

void KyCLuaTypeDescriptor::UnregisterLuaFunctions() {}

void KyCLuaTypeDescriptor::LibraryName(const fe::String& name) {
  if (m_bRegistered && name != m_libraryName)
    throw fe::InvalidOperationException(L"Object is registred. LibraryName must not changed.");
  m_libraryName = name;
}

void KyCLuaTypeDescriptor::CollectHandlers(fe::ISynchronizeInvoke* sync) {
  using Glue = KyCAPILuaHandler::GlueFunctionDelegate;
  if (m_luaToString == nullptr) {
    m_luaToString = fe::New<Glue>(&LuaToString);
    m_luaMethod = fe::New<Glue>(&LuaMethod);
    m_luaGetField = fe::New<Glue>(&LuaGetField);
    m_luaSetField = fe::New<Glue>(&LuaSetField);
  }
  auto& list = HandlerList();
  list.push_back(KyCAPILuaHandler::LuaGcHandler());
  list.push_back(fe::New<KyCAPILuaHandler>(sync, fe::String(L"__tostring"), m_luaToString, fe::String(),
                                           ContextValue(fe::New<KyCLuaObjectContext>(this))));
  const fe::Type& type = *m_type;
  if (!type.IsAbstract() && !type.IsInterface() && (type.IsValueType() || !type.GetConstructors().empty()))
    list.push_back(fe::New<KyCAPILuaHandler>(
        sync, fe::String(L"new"), m_luaMethod, fe::String(L"Create an instance of ") + type.FullName(),
        ContextValue(fe::New<KyCLuaObjectContext>(this, KyCLuaObjectContext::MemberInfo(&type)))));

  for (const fe::FieldInfo* field : type.GetFields()) {
    auto context = [&] { return ContextValue(fe::New<KyCLuaObjectContext>(this, field)); };
    list.push_back(fe::New<KyCAPILuaHandler>(fe::String(L"get_") + field->Name(), m_luaGetField, fe::String(),
                                             context()));
    if (!field->IsReadOnly() && !field->IsLiteral())
      list.push_back(fe::New<KyCAPILuaHandler>(fe::String(L"set_") + field->Name(), m_luaSetField,
                                               fe::String(), context()));
  }

  auto addGroups = [&](std::vector<const fe::MethodInfo*> methods) {
    std::stable_sort(methods.begin(), methods.end(), KyCAPINameComparer<fe::MethodInfo>());
    for (std::size_t i = 0; i < methods.size();) {
      auto context = fe::New<KyCLuaObjectContext>(this);
      std::size_t j = i;
      for (; j < methods.size() && methods[j]->Name() == methods[i]->Name(); ++j)
        context->Add(methods[j]);
      list.push_back(fe::New<KyCAPILuaHandler>(sync, HandlerName(methods[i]->Name()), m_luaMethod,
                                               fe::String(), ContextValue(std::move(context))));
      i = j;
    }
  };
  addGroups(type.GetInstanceMethods());
  addGroups(type.GetStaticMethods());
}

void KyCLuaTypeDescriptor::LuaToString(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>& args) {
  auto params = args->Parameters();
  if (params.size() != 1)
    throw KyCLuaException(L"LuaToString: Wrong numbers of arguments (1).");
  args->Results().push_back(fe::Value(params[0].IsNull() ? fe::String::Empty : params[0].ToString()));
}

void KyCLuaTypeDescriptor::LuaMethod(const fe::Ref<fe::Object>& sender,
                                     const fe::Ref<KyCAPILuaEventArgs>& args) {
  ContextOf(sender, L"LuaMethod: No KyCLuaObjectContext defined.").Invoke(args);
}

void KyCLuaTypeDescriptor::LuaGetField(const fe::Ref<fe::Object>& sender,
                                       const fe::Ref<KyCAPILuaEventArgs>& args) {
  constexpr const wchar_t* kNoContext = L"LuaGetField: No KyCLuaObjectContext defined.";
  const fe::FieldInfo& field = FieldOf(ContextOf(sender, kNoContext), kNoContext);
  if (field.IsStatic()) {
    args->Results().push_back(field.GetValue(nullptr));
    return;
  }
  auto params = args->Parameters();
  if (params.size() != 1)
    throw KyCLuaException(L"LuaGetField: Wrong numbers of arguments (1) -> (Instance-Object).");
  fe::Ref<fe::Object> instance = params[0].ToObject();
  args->Results().push_back(field.GetValue(instance.get()));
}

void KyCLuaTypeDescriptor::LuaSetField(const fe::Ref<fe::Object>& sender,
                                       const fe::Ref<KyCAPILuaEventArgs>& args) {
  constexpr const wchar_t* kNoContext = L"LuaSetField: No KyCLuaObjectContext defined.";
  const fe::FieldInfo& field = FieldOf(ContextOf(sender, kNoContext), kNoContext);
  auto params = args->Parameters();
  if (field.IsStatic()) {
    if (params.size() != 1)
      throw KyCLuaException(L"LuaSetField: Wrong numbers of arguments (1) -> (Value).");
    field.SetValue(nullptr, KyCLuaObjectContext::Convert(params[0], field.FieldType()));
    return;
  }
  if (params.size() != 2)
    throw KyCLuaException(L"LuaSetField: Wrong numbers of arguments (2) -> (Instance-Object, Value).");
  fe::Ref<fe::Object> instance = params[0].ToObject();
  // Script numbers are doubles: the value is converted as a parameter would be.
  field.SetValue(instance.get(), KyCLuaObjectContext::Convert(params[1], field.FieldType()));
}

std::shared_ptr<KyCLuaTypeDescriptor> KyCLuaTypeDescriptor::GetDescriptor(const fe::Type& type) {
  if (m_descriptors == nullptr)
    return nullptr;
  for (auto& glue : m_descriptors->GlueList())
    if (auto descriptor = std::dynamic_pointer_cast<KyCLuaTypeDescriptor>(glue);
        descriptor && descriptor->m_type == &type)
      return descriptor;
  return nullptr;
}

int KyCLuaTypeDescriptor::AddDescriptor(const fe::Type& type, bool baseTypesToo) {
  if (m_descriptors == nullptr)
    m_descriptors = fe::New<KyCLuaGlueCollection>();
  int added = 0;
  for (const fe::Type* t = &type; t != nullptr; t = baseTypesToo ? t->BaseType() : nullptr)
    if (GetDescriptor(*t) == nullptr) {
      m_descriptors->Add(std::make_shared<KyCLuaTypeDescriptor>(t));
      ++added;
    }
  return added;
}

int KyCLuaTypeDescriptor::RemoveDescriptor(const fe::Type& type, bool baseTypesToo) {
  if (m_descriptors == nullptr)
    return 0;
  int removed = 0;
  for (const fe::Type* t = &type; t != nullptr; t = baseTypesToo ? t->BaseType() : nullptr)
    if (auto descriptor = GetDescriptor(*t)) {
      m_descriptors->Remove(descriptor);
      ++removed;
    }
  return removed;
}

fe::String KyCLuaTypeDescriptor::GetLibraryName(const fe::Type& type, bool acceptBaseTypes) {
  if (m_descriptors == nullptr)
    return fe::String();
  for (const fe::Type* t = &type; t != nullptr; t = acceptBaseTypes ? t->BaseType() : nullptr)
    if (auto descriptor = GetDescriptor(*t))
      return descriptor->m_libraryName;
  return fe::String();
}

void KyCLuaTypeDescriptor::ResetForTests() {
  m_descriptors = nullptr;
  m_luaToString = nullptr;
  m_luaMethod = nullptr;
  m_luaGetField = nullptr;
  m_luaSetField = nullptr;
}

const fe::Type* KyCLuaTypeDescriptor::GetType(const fe::String& typeName) {
  if (typeName.IsNull())
    throw fe::ArgumentNullException(L"typeName");
  return KyCLuaTypeSearcher().GetType(typeName, fe::Module::GetEntryModule(), true);
}

const fe::Type* KyCLuaTypeSearcher::GetType(const fe::String& typeName, const fe::Module* module,
                                            bool recursive) {
  if (module == nullptr || std::find(assemblies.begin(), assemblies.end(), module) != assemblies.end())
    return nullptr;
  assemblies.push_back(module);
  if (const fe::Type* found = module->GetType(typeName.View()))
    return found;
  if (recursive)
    for (std::size_t i = 0; i < module->GetReferenceCount(); ++i)
      if (const fe::Type* found = GetType(typeName, &module->LoadReference(i), true))
        return found;
  return nullptr;
}

} // namespace KyCommonAPI
