/*
 * Raises the conversion errors, looks for cycles in front-end trees and converts lists of texts.
 * CheckTree keeps its own stack of open items instead of recursing, and reports a cycle through
 * ThrowTreeCycle. The two functions that write native text lists share FillTextList and differ in
 * the owner of the list: the context, or the record that holds it.
 */
#include "marshal/MarshalRules.h"

#include "frontend/Exception.h"

#include <cstddef>
#include <memory_resource>
#include <unordered_set>
#include <vector>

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

void CheckTree(const void* root, TreeChildren children, const fe::Type& record) {
  // A root without sub-items (most list elements) is a tree already.
  bool leaf = true;
  // The flag stays true only while each child is null, so a list of nothing but absent items
  // counts as a leaf too.
  children(
      root, [](void* walk, const void* child) { *static_cast<bool*>(walk) &= child == nullptr; }, &leaf);
  if (leaf)
    return;
  // The walk's bookkeeping lives in a block on the stack; a larger tree
  // takes more from the free store as it goes.
  alignas(std::max_align_t) std::byte block[2048];
  // Declared before the containers that draw on it, so it is destroyed after them.
  std::pmr::monotonic_buffer_resource memory(block, sizeof block);
  std::pmr::unordered_set<const void*> onPath(&memory);
  std::pmr::unordered_set<const void*> done(&memory);
  // The items being walked, each with the start of its unvisited sub-items
  // in pending.
  struct Frame {
    const void* item;
    std::size_t firstPending;
  };
  std::pmr::vector<Frame> stack(&memory);
  std::pmr::vector<const void*> pending(&memory);
  const auto open = [&](const void* item) {
    onPath.insert(item);
    stack.push_back(Frame{item, pending.size()});
    children(
        item,
        [](void* walk, const void* child) {
          if (child != nullptr)
            static_cast<std::pmr::vector<const void*>*>(walk)->push_back(child);
        },
        &pending);
  };
  open(root);
  while (!stack.empty()) {
    const Frame top = stack.back();
    // Nothing is left above this item's start, so its subtree is finished. With sub-items B and C
    // under root A, pending is [B, C]; C is opened with start 1 and closes once the size is back
    // to 1, leaving B for A.
    if (pending.size() == top.firstPending) {
      onPath.erase(top.item);
      done.insert(top.item);
      stack.pop_back();
      continue;
    }
    const void* child = pending.back();
    pending.pop_back();
    // Tested against the open path only: an item met again after it was closed is shared, not a
    // cycle, and is skipped below.
    if (onPath.count(child) != 0)
      ThrowTreeCycle(record);
    if (done.count(child) == 0)
      open(child);
  }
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
  // Emptied before the class test, so an object of another class also leaves an empty list.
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
  // Takes its slot before the texts are copied, so they follow it in release order; if filling
  // throws, its destructor releases list and copies.
  ConversionEntry<NqList<CString>> entry(ctx);
  FillTextList(object, entry.Create(), ctx);
  return entry.Commit();
}

void TextListIntoNative(fe::Object* object, NqList<CString>& list, ConversionContext& ctx) {
  ctx.AddInPlace(&list);
  FillTextList(object, list, ctx);
}

} // namespace KyCommonAPI::Rules
