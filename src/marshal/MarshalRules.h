#pragma once
#include "base/NqList.h"
#include "frontend/List.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "model/native/KyCGuiElementKeyBase.h"
#include "model/native/KyCTristate.h"
#include "native/CString.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// The conversion rule of each field kind. Generated conversions call these;
// code written by hand for a one-off should call them too, so that every
// record converts alike.
namespace KyCommonAPI::Rules {

// The null-reference failure of an absent record, list or menu key.
[[noreturn]] void ThrowAbsent();

// A native string always gives a present text: empty for an empty string.
inline fe::String TextToFrontEnd(const CString& native) {
  return fe::String(native.GetString(), static_cast<std::size_t>(native.GetLength()));
}

// Through a temporary zero-terminated copy owned by ctx; a text with a zero
// character ends there. An absent text gives the empty string.
inline void TextToNative(const fe::String& text, CString& native, ConversionContext& ctx) {
  if (text.IsNull()) {
    native.Empty();
    return;
  }
  native = ctx.CopyText(text.Data(), text.Length());
}

// The same without a context (the item-state functions have none).
inline void TextToNativeDirect(const fe::String& text, CString& native) {
  if (text.IsNull())
    native.Empty();
  else
    native = text.Data();
}

inline std::optional<bool> TristateToFrontEnd(KyCTristate native) {
  if (!native.IsSet())
    return std::nullopt;
  return native.IsTrue();
}

// Always exactly 1, -1 or 0.
inline KyCTristate TristateToNative(const std::optional<bool>& value) {
  if (!value.has_value())
    return KyCTristate(0);
  return KyCTristate(*value ? 1 : -1);
}

// Target, kind and id; the member keeps its own class.
inline void CopyKey(const KyCGuiElementKeyBase& from, KyCGuiElementKeyBase& to) {
  to.m_iTarget = from.m_iTarget;
  to.m_iTargetKind = from.m_iTargetKind;
  to.m_sTargetID = from.m_sTargetID;
}

// --- lists ------------------------------------------------------------------
// Native to front end: a new list, the nodes walked from head to tail.
// Front end to native: a new native list owned by ctx. A front-end list of
// another class than exactly List<element> gives an empty native list.

template <class N>
fe::Ref<fe::List<fe::Ref<typename Marshal<N>::Twin>>> RecordListToFrontEnd(const NqList<N>& native) {
  auto list = fe::New<fe::List<fe::Ref<typename Marshal<N>::Twin>>>();
  list->Reserve(native.GetCount());
  for (auto* node = native.GetHeadNode(); node != nullptr; node = node->m_pNext)
    list->Add(Marshal<N>::ToFrontEnd(node->m_Element));
  return list;
}

// An absent list fails. Each element is converted in list order; an element
// of another class gives no native record and is left out.
template <class N> NqList<N>* RecordListToNative(fe::Object* object, ConversionContext& ctx) {
  using TwinList = fe::List<fe::Ref<typename Marshal<N>::Twin>>;
  ConversionEntry<NqList<N>> entry(ctx);
  auto& list = entry.Create();
  if (object == nullptr)
    ThrowAbsent();
  if (fe::IsExactly<TwinList>(object)) {
    for (const auto& element : static_cast<TwinList&>(*object))
      if (const N* converted = Marshal<N>::ToNative(element.get(), ctx))
        list.AddTail(*converted);
  }
  return entry.Commit();
}

fe::Ref<fe::List<fe::String>> TextListToFrontEnd(const NqList<CString>& native);
// An absent list, or an absent element, gives empty.
NqList<CString>* TextListToNative(fe::Object* object, ConversionContext& ctx);

// Enumerations and integers: the values. T is the element type of the side
// that is written.
template <class T, class N> fe::Ref<fe::List<T>> ValueListToFrontEnd(const NqList<N>& native) {
  auto list = fe::New<fe::List<T>>();
  list->Reserve(native.GetCount());
  for (auto* node = native.GetHeadNode(); node != nullptr; node = node->m_pNext)
    list->Add(static_cast<T>(node->m_Element));
  return list;
}

// N is the native element, T the twin element. absentFails: enumerations
// fail on an absent list, integers give an empty one.
template <class N, class T>
NqList<N>* ValueListToNative(fe::Object* object, ConversionContext& ctx, bool absentFails) {
  ConversionEntry<NqList<N>> entry(ctx);
  auto& list = entry.Create();
  if (object == nullptr) {
    if (absentFails)
      ThrowAbsent();
  } else if (fe::IsExactly<fe::List<T>>(object)) {
    for (const T& value : static_cast<fe::List<T>&>(*object))
      list.AddTail(static_cast<N>(value));
  }
  return entry.Commit();
}

} // namespace KyCommonAPI::Rules
