#include "marshal/MarshalRules.h"

#include "frontend/Exception.h"

namespace KyCommonAPI::Rules {

void ThrowAbsent() {
  throw fe::NullReferenceException();
}

void ThrowNotExactly(const FieldName* field, const fe::Type& required, const fe::Object& object) {
  fe::String where = field != nullptr
                         ? fe::String(field->record) + fe::String(L".") + fe::String(field->field)
                         : fe::String(L"A list of ") + required.Name();
  throw fe::InvalidCastException(where + fe::String(L" takes exactly ") + required.FullName() +
                                 fe::String(L", not ") + object.GetType().FullName() + fe::String(L"."));
}

void ThrowTreeCycle(const fe::Type& record) {
  throw fe::InvalidOperationException(record.Name() +
                                      fe::String(L": the tree holds an item among its own sub-items."));
}

fe::Ref<fe::List<fe::String>> TextListToFrontEnd(const NqList<CString>& native) {
  auto list = fe::New<fe::List<fe::String>>();
  list->Reserve(native.GetCount());
  for (auto* node = native.GetHeadNode(); node != nullptr; node = node->m_pNext)
    list->Add(TextToFrontEnd(node->m_Element));
  return list;
}

namespace {
void FillTextList(fe::Object* object, NqList<CString>& list, ConversionContext& ctx) {
  list.RemoveAll();
  if (fe::IsExactly<fe::List<fe::String>>(object)) {
    for (const fe::String& element : static_cast<fe::List<fe::String>&>(*object)) {
      CString text;
      TextToNative(element, text, ctx);
      list.AddTail(std::move(text));
    }
  }
}
} // namespace

NqList<CString>* TextListToNative(fe::Object* object, ConversionContext& ctx) {
  ConversionEntry<NqList<CString>> entry(ctx);
  FillTextList(object, entry.Create(), ctx);
  return entry.Commit();
}

void TextListIntoNative(fe::Object* object, NqList<CString>& list, ConversionContext& ctx) {
  ctx.AddInPlace(&list);
  FillTextList(object, list, ctx);
}

} // namespace KyCommonAPI::Rules
