#pragma once
#include "base/NqList.h"
#include "frontend/List.h"
#include "frontend/Object.h"
#include "frontend/String.h"
#include "frontend/Type.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "model/native/KyCGuiElementKeyBase.h"
#include "model/native/KyCTristate.h"
#include "native/CString.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

// The conversion rule of each field kind. Generated conversions call these;
// code written by hand for a one-off should call them too, so that every
// record converts alike.
namespace KyCommonAPI::Rules {

// The null-reference failure of an absent record, list or menu key.
[[noreturn]] void ThrowAbsent();

// A field of a record, for the errors that name where they arose.
struct FieldName {
  const wchar_t* record;
  const wchar_t* field;
};

// The type error of a nested record or list element whose twin is of a class
// derived from the one the field requires exactly: the member is neither kept
// at its default nor dropped, the whole conversion fails. field may be null
// (a list converted on its own): then the error names the element class.
[[noreturn]] void ThrowNotExactly(const FieldName* field, const fe::Type& required, const fe::Object& object);

// A nested record: converted in ctx by its own conversion (an absent twin
// fails or gives the default record, as that conversion says).
template <class N> N& NestedToNative(fe::Object* twin, ConversionContext& ctx, const FieldName& field) {
  N* native = Marshal<N>::ToNative(twin, ctx);
  if (native == nullptr) {
    if (twin == nullptr)
      ThrowAbsent();
    ThrowNotExactly(&field, Marshal<N>::Twin::TypeOf(), *twin);
  }
  return *native;
}

// A record whose conversion is no more than the class test, its tree walk
// and its fields (ToNative and FieldsToNative, neither ToNativeTyped nor the
// kOwnRecord mark) is converted straight into the member or list node that
// takes it, with the result its own conversion and a copy would give: its
// entry owns nothing (ConversionContext::AddInPlace), nothing is copied. An
// absent twin gives the default record where Marshal<N>::kInPlaceAbsentDefault
// is declared (true), and fails otherwise.
template <class N> concept ConvertsInPlace =
    requires { &Marshal<N>::ToNative; &Marshal<N>::FieldsToNative; } &&
    !requires { &Marshal<N>::ToNativeTyped; } && !requires { Marshal<N>::kOwnRecord; };

template <class N> inline constexpr bool kAbsentDefault = requires { requires Marshal<N>::kInPlaceAbsentDefault; };

// A record whose native defaults ask a hook anew for every record (a new id,
// the current thread) declares Marshal<N>::DrawHooks, which asks them again
// for a record that has its defaults, in the order its constructor does.
template <class N> concept FreshDefault = requires(N& native) { Marshal<N>::DrawHooks(native); };

// A tree names the lists of its sub-items: Marshal<N>::SubItems(item, visit)
// calls visit with each of those front-end lists.
struct AnySubItems {
  template <class L> void operator()(const L&) const noexcept {}
};
template <class N> concept IsTree = requires(const typename Marshal<N>::Twin& item) {
  Marshal<N>::SubItems(item, AnySubItems{});
};

// What a native record is before its fields are converted. A list node is
// default-constructed in place instead (NqList::AddTailDefault): the same
// record, built once.
template <class N> const N& DefaultRecord() {
  static const N record{};
  return record;
}

// The same for a record whose defaults ask hooks: a default record of this
// thread, constructed on the first call and given its hooks' answers anew
// (DrawHooks) on every later one, so that each call asks the hooks exactly
// as constructing a new record would, and a record assigned from it reuses
// its own text blocks.
template <class N> const N& FreshDefaultRecord() {
  thread_local std::optional<N> record;
  if (record.has_value())
    Marshal<N>::DrawHooks(*record);
  else
    record.emplace();
  return *record;
}

template <class N> const N& InPlaceDefault() {
  if constexpr (FreshDefault<N>)
    return FreshDefaultRecord<N>();
  else
    return DefaultRecord<N>();
}

// What the record's own conversion refuses before it makes anything: an
// absent twin where it fails, a twin of another class than exactly its twin.
template <class N> void CheckInPlace(const fe::Object* twin, const FieldName* field) {
  using T = typename Marshal<N>::Twin;
  if (twin == nullptr && !kAbsentDefault<N>)
    ThrowAbsent();
  if (twin != nullptr && !fe::IsExactly<T>(twin))
    ThrowNotExactly(field, T::TypeOf(), *twin);
}

// The fields of twin (none for an absent one) into native, which holds its
// defaults already; its entry owns nothing.
template <class N> void FieldsInPlace(fe::Object* twin, N& native, ConversionContext& ctx) {
  ctx.AddInPlace(&native);
  if (twin != nullptr)
    Marshal<N>::FieldsToNative(static_cast<typename Marshal<N>::Twin&>(*twin), native, ctx);
}

template <class N, bool = IsTree<N>> class TreeGuard;

// Converts twin into native as its own conversion would, in place when it can.
template <class N> void NestedIntoNative(fe::Object* twin, N& native, ConversionContext& ctx, const FieldName& field) {
  if constexpr (ConvertsInPlace<N>) {
    CheckInPlace<N>(twin, &field);
    const TreeGuard<N> tree(ctx, twin);
    native = InPlaceDefault<N>();
    FieldsInPlace<N>(twin, native, ctx);
  } else {
    // The record converted in ctx is no one else's: its texts and lists are
    // moved, not copied.
    native = std::move(NestedToNative<N>(twin, ctx, field));
  }
}

// A native string always gives a present text: empty for an empty string.
inline fe::String TextToFrontEnd(const CString& native) {
  return fe::String(native.GetString(), static_cast<std::size_t>(native.GetLength()));
}

// Through a temporary zero-terminated copy owned by ctx; a text with a zero
// character ends there. An absent text gives the empty string. The length is
// known, so the native string takes the copy without looking for its end.
inline void TextToNative(const fe::String& text, CString& native, ConversionContext& ctx) {
  if (text.IsNull()) {
    native.Empty();
    return;
  }
  const std::size_t length = text.Length();
  const wchar_t* copy = ctx.CopyText(text.Data(), length);
  // A text beyond what a native string holds still fails as it did.
  native.SetString(copy, length <= std::size_t{INT_MAX} ? static_cast<int>(length) : INT_MAX);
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

// A key field, written into the record's own member as the key's conversion
// and CopyKey would write it (its entry owns nothing): an object of another
// class than exactly the twin gives the key's default, or, where an absent
// key fails (absentFails), fails when absent and leaves the member otherwise.
template <class K, bool absentFails>
void KeyIntoNative(fe::Object* object, KyCGuiElementKeyBase& member, ConversionContext& ctx) {
  using T = typename Marshal<K>::Twin;
  if (!fe::IsExactly<T>(object)) {
    if constexpr (absentFails) {
      if (object == nullptr)
        ThrowAbsent();
    } else {
      static const K defaults{};
      ctx.AddInPlace(&member);
      CopyKey(defaults, member);
    }
    return;
  }
  const auto& t = static_cast<const T&>(*object);
  ctx.AddInPlace(&member);
  TextToNative(t.GetTargetID(), member.m_sTargetID, ctx);
  member.m_iTarget = t.GetTargetInt();
  member.m_iTargetKind = t.GetTargetKindInt();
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

// Writes a record list into list (emptied first): an absent list fails; each
// element of exactly a list of the twin is handed to append(list, element)
// in list order; a list of another class gives an empty native list.
template <class N, class Append> void FillRecordList(fe::Object* object, NqList<N>& list, Append&& append) {
  using TwinList = fe::List<fe::Ref<typename Marshal<N>::Twin>>;
  list.RemoveAll();
  if (object == nullptr)
    ThrowAbsent();
  if (fe::IsExactly<TwinList>(object))
    for (const auto& element : static_cast<TwinList&>(*object))
      append(list, element);
}

// The same into a new native list owned by ctx.
template <class N, class Append> NqList<N>* BuildRecordList(fe::Object* object, ConversionContext& ctx, Append&& append) {
  ConversionEntry<NqList<N>> entry(ctx);
  FillRecordList<N>(object, entry.Create(), append);
  return entry.Commit();
}

// Each element is converted by its record's conversion in ctx and moved in,
// or converted in place into its node; an absent element fails (or is the
// default record where the record's conversion says so), and an element of a
// class derived from the twin (which the element's conversion refuses) is the
// type error of field.
template <class N> void RecordListIntoNative(fe::Object* object, NqList<N>& target, ConversionContext& ctx,
                                             const FieldName* field = nullptr) {
  FillRecordList<N>(object, target, [&](NqList<N>& list, const auto& element) {
    if constexpr (ConvertsInPlace<N>) {
      CheckInPlace<N>(element.get(), field);
      const TreeGuard<N> tree(ctx, element.get());
      N& native = [&]() -> N& {
        if constexpr (FreshDefault<N>)
          return list.AddTail(InPlaceDefault<N>());
        else
          return list.AddTailDefault();
      }();
      FieldsInPlace<N>(element.get(), native, ctx);
    } else {
      N* converted = Marshal<N>::ToNative(element.get(), ctx);
      if (converted == nullptr) {
        if (element == nullptr)
          ThrowAbsent();
        ThrowNotExactly(field, Marshal<N>::Twin::TypeOf(), *element);
      }
      list.AddTail(std::move(*converted));
    }
  });
}

template <class N>
NqList<N>* RecordListToNative(fe::Object* object, ConversionContext& ctx, const FieldName* field = nullptr) {
  ConversionEntry<NqList<N>> entry(ctx);
  RecordListIntoNative<N>(object, entry.Create(), ctx, field);
  return entry.Commit();
}

// The lists of a record that converts only as list elements: each element is
// written field by field into a new twin, or into a native temporary that is
// appended (copied into its node) and then released, with the texts it took
// in a context of its own, so that nothing of an element outlives the list.
// Absent and derived elements fail as in RecordListToNative.
template <class N> fe::Ref<fe::List<fe::Ref<typename Marshal<N>::Twin>>> ElementListToFrontEnd(const NqList<N>& native) {
  using T = typename Marshal<N>::Twin;
  auto list = fe::New<fe::List<fe::Ref<T>>>();
  list->Reserve(native.GetCount());
  for (auto* node = native.GetHeadNode(); node != nullptr; node = node->m_pNext) {
    auto twin = fe::New<T>();
    Marshal<N>::FieldsToFrontEnd(node->m_Element, *twin);
    list->Add(std::move(twin));
  }
  return list;
}

// The element is written into its node; the context of its own is released
// once the element is whole.
template <class N> void ElementListIntoNative(fe::Object* object, NqList<N>& target, ConversionContext&,
                                              const FieldName* field = nullptr) {
  using T = typename Marshal<N>::Twin;
  FillRecordList<N>(object, target, [&](NqList<N>& list, const auto& element) {
    if (element == nullptr)
      ThrowAbsent();
    if (!fe::IsExactly<T>(element.get()))
      ThrowNotExactly(field, T::TypeOf(), *element);
    ConversionContext own;
    Marshal<N>::FieldsToNative(*element, list.AddTailDefault(), own);
  });
}

template <class N>
NqList<N>* ElementListToNative(fe::Object* object, ConversionContext& ctx, const FieldName* field = nullptr) {
  ConversionEntry<NqList<N>> entry(ctx);
  ElementListIntoNative<N>(object, entry.Create(), ctx, field);
  return entry.Commit();
}

// A record list field, written into the record's own list (its entry owns
// nothing): each element as the record's list conversion would.
template <class N> void ListIntoNative(fe::Object* object, NqList<N>& target, ConversionContext& ctx,
                                       const FieldName* field) {
  ctx.AddInPlace(&target);
  if constexpr (requires { &Marshal<N>::ToNative; } || ConvertsInPlace<N>)
    RecordListIntoNative<N>(object, target, ctx, field);
  else
    ElementListIntoNative<N>(object, target, ctx, field);
}

fe::Ref<fe::List<fe::String>> TextListToFrontEnd(const NqList<CString>& native);
// An absent list, or an absent element, gives empty.
NqList<CString>* TextListToNative(fe::Object* object, ConversionContext& ctx);
// A list field, written into the record's own list (its entry owns nothing).
void TextListIntoNative(fe::Object* object, NqList<CString>& target, ConversionContext& ctx);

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
template <class N, class T> void FillValueList(fe::Object* object, NqList<N>& list, bool absentFails) {
  list.RemoveAll();
  if (object == nullptr) {
    if (absentFails)
      ThrowAbsent();
  } else if (fe::IsExactly<fe::List<T>>(object)) {
    for (const T& value : static_cast<fe::List<T>&>(*object))
      list.AddTail(static_cast<N>(value));
  }
}

template <class N, class T>
NqList<N>* ValueListToNative(fe::Object* object, ConversionContext& ctx, bool absentFails) {
  ConversionEntry<NqList<N>> entry(ctx);
  FillValueList<N, T>(object, entry.Create(), absentFails);
  return entry.Commit();
}

// A list field, written into the record's own list (its entry owns nothing).
template <class N, class T>
void ValueListIntoNative(fe::Object* object, NqList<N>& list, ConversionContext& ctx, bool absentFails) {
  ctx.AddInPlace(&list);
  FillValueList<N, T>(object, list, absentFails);
}

// --- trees ------------------------------------------------------------------
// A record that lists records of its own kind is a tree. A native tree holds
// its items by value and cannot hold itself, but a front-end tree can: an item
// among its own sub-items, or among those of one of them. Converting that
// would never end, so the whole front-end tree is walked once, when the
// conversion of its root starts and before anything of it is converted: a
// cycle is the invalid-operation error naming the record class. A twin shared
// by two branches is no cycle and converts in both.

// The invalid-operation error of a front-end tree that holds itself.
[[noreturn]] void ThrowTreeCycle(const fe::Type& record);

// Marks the tree kinds whose walk has run for the root being converted, so
// that the conversions of its items, which call the same conversion, do not
// walk their subtrees again. Kept in the context, like all state of a call.
class TreeScope {
public:
  TreeScope(ConversionContext& ctx, const fe::Type& record) : m_ctx(ctx), m_record(&record) {
    m_root = m_ctx.EnterTree(m_record);
  }
  TreeScope(const TreeScope&) = delete;
  TreeScope& operator=(const TreeScope&) = delete;
  ~TreeScope() {
    if (m_root)
      m_ctx.LeaveTree(m_record);
  }
  bool IsRoot() const noexcept { return m_root; }

private:
  ConversionContext& m_ctx;
  const fe::Type* m_record;
  bool m_root;
};

// Walks the tree below root depth first, without recursion (depth is bounded
// only by the data): a cycle is ThrowTreeCycle(record). children(item,
// visit, walk) calls visit(walk, child) for each sub-item of item; absent
// sub-items are passed over. Every item is walked once, so a twin shared by
// many branches costs one visit; a small tree needs nothing from the free
// store.
using TreeVisit = void (*)(void* walk, const void* child);
using TreeChildren = void (*)(const void* item, TreeVisit visit, void* walk);
void CheckTree(const void* root, TreeChildren children, const fe::Type& record);

// Calls visit for each element of a front-end list of sub-items that the
// list conversion would convert (exactly a list of the twin).
template <class T, class Visit> void VisitSubItems(const fe::Ref<fe::List<fe::Ref<T>>>& list, Visit&& visit) {
  if (!fe::IsExactly<fe::List<fe::Ref<T>>>(list.get()))
    return;
  for (const auto& item : *list)
    visit(item.get());
}

// A tree's root is walked before anything of it converts, a sub-item's not
// again (a record that is no tree: nothing). twin may be absent.
template <class N> class TreeGuard<N, false> {
public:
  TreeGuard(ConversionContext&, const fe::Object*) noexcept {}
};

template <class N> class TreeGuard<N, true> {
  using T = typename Marshal<N>::Twin;

public:
  TreeGuard(ConversionContext& ctx, const fe::Object* twin) : m_scope(ctx, T::TypeOf()) {
    if (twin != nullptr && m_scope.IsRoot())
      CheckTree(static_cast<const T*>(twin), &Children, T::TypeOf());
  }

private:
  static void Children(const void* item, TreeVisit visit, void* walk) {
    Marshal<N>::SubItems(*static_cast<const T*>(item), [&](const auto& list) {
      VisitSubItems(list, [&](const T* child) { visit(walk, child); });
    });
  }


  TreeScope m_scope;
};

} // namespace KyCommonAPI::Rules
