#include "script/KyCLuaGlueBase.h"

#include "frontend/Char.h"
#include "frontend/Exception.h"
#include "frontend/MethodDelegate.h"
#include "frontend/TypeBuilder.h"
#include "model/KyCommonAPIModule.h"
#include "native/DebugOutput.h"
#include "script/KyCLuaFunctionAttribute.h"

#include <string>

namespace KyCommonAPI {

namespace {
void Diagnose(std::wstring_view text) {
  std::wstring line(L"KyCommonAPI.KyCLuaGlueRegister: ");
  line += text;
  OutputDebugString(line.c_str());
}
} // namespace

const fe::Type& KyCLuaGlueBase::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&KyCommonAPIModule, L"KyCommonAPI", L"KyCLuaGlueBase", fe::TypeFlags::Abstract)
          .Base<fe::Object>()
          .Build();
  return type;
}

fe::Ref<KyCAPILuaHandler> KyCLuaGlueBase::GetHandler(const fe::String& function) const {
  for (auto& h : handlerList)
    if (h->FunctionName() == function)
      return h;
  return nullptr;
}

int KyCLuaGlueBase::CheckName(const fe::String& name) {
  if (name.Length() == 0)
    return 0;
  bool segmentStart = true;
  for (std::size_t i = 0; i < name.Length(); ++i) {
    const wchar_t c = name[i];
    if (fe::Char::IsDigit(c)) {
      if (segmentStart)
        return static_cast<int>(i);
    } else if (fe::Char::IsLetter(c) || c == L'_') {
      segmentStart = false;
    } else if (c == L'.') {
      segmentStart = true;
    } else {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int KyCLuaGlueBase::AddLuaFunctions(const fe::Type& type, const fe::String& nameSpace, bool forStatic) {
  if (nameSpace.IsNull())
    throw fe::ArgumentNullException(L"nameSpace");
  std::vector<const fe::MethodInfo*> methods = type.GetInstanceMethods();
  for (const fe::Type* t = &type; t != nullptr; t = t->BaseType())
    for (const fe::MethodInfo* m : t->GetStaticMethods())
      methods.push_back(m);

  int count = 0;
  for (const fe::MethodInfo* method : methods) {
    if (method->IsStatic() != forStatic)
      continue;
    auto attributes = method->GetCustomAttributes(true);
    fe::Ref<KyCLuaFunctionAttribute> attribute;
    for (auto& a : attributes)
      if ((attribute = fe::As<KyCLuaFunctionAttribute>(a)) != nullptr)
        break;
    if (attribute == nullptr)
      continue;
    if (method->ReturnType() != nullptr) {
      Diagnose(L"Der Return-Typ muss void sein.");
      continue;
    }
    auto params = method->GetParameters();
    if (params.size() != 2) {
      Diagnose(L"Die Funktionsparameter-Anzahl muss 2 sein.");
      continue;
    }
    if (&params[0].ParameterType() != &fe::Object::TypeOf()) {
      Diagnose(L"Der erste Parameter muss ein Object sein.");
      continue;
    }
    if (&params[1].ParameterType() != &KyCAPILuaEventArgs::TypeOf()) {
      Diagnose(L"Der zweite Parameter muss ein KyCAPILuaEventArgs sein.");
      continue;
    }
    fe::String name = method->Name();
    if (attribute->Function().Length() != 0) {
      const int position = CheckName(attribute->Function());
      if (position != -1) {
        Diagnose(fe::String::Concat({L"Der Funktionsname im KyCLuaFunctionAttribute ist in ",
                                     type.FullName().View(), L".", method->Name().View(), L" [",
                                     std::to_wstring(position), L"] nicht g\u00fcltig."})
                     .View());
        continue;
      }
      name = attribute->Function();
    }
    const std::wstring_view ns = nameSpace.View();
    const bool joinWithPoint = !ns.empty() && ns.back() != L'.' && (name.Length() == 0 || name[0] != L'.');
    fe::String fullName = joinWithPoint ? fe::String::Concat({ns, L".", name.View()}) : nameSpace + name;
    if (GetHandler(fullName) != nullptr)
      continue;

    fe::Ref<KyCAPILuaHandler> handler;
    using Glue = KyCAPILuaHandler::GlueFunctionDelegate;
    using Shape = void(const fe::Ref<fe::Object>&, const fe::Ref<KyCAPILuaEventArgs>&);
    if (method->IsStatic()) {
      handler = fe::New<KyCAPILuaHandler>(fullName, fe::MethodDelegate<Shape>::Create(*method, nullptr),
                                          attribute->Help());
    } else {
      // The glue owns its handlers, which own the bound delegates: the glue
      // is referenced without ownership, so that it is not kept by itself.
      fe::Ref<fe::Object> self(fe::Ref<fe::Object>(), this);
      fe::Ref<Glue> glue = fe::MethodDelegate<Shape>::Create(*method, self);
      handler = fe::New<KyCAPILuaHandler>(fullName, std::move(glue), attribute->Help(), fe::Value(self));
    }
    handlerList.push_back(std::move(handler));
    ++count;
  }
  return count;
}

} // namespace KyCommonAPI
