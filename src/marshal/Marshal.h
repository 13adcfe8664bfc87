#pragma once
#include "frontend/Object.h"
#include "marshal/ConversionContext.h"

namespace KyCommonAPI {

namespace Rules {
struct FieldName;
} // namespace Rules

// The conversions of one native type (record or key), both ways. The
// generator writes a specialisation per record and key class, with
//   using Native, Twin;
//   static fe::Ref<Twin> ToFrontEnd(const Native&);               // a new twin
//   static Native* ToNative(fe::Object*, ConversionContext&);     // owned by the context, or null
// and, where the schema says so, ToNativeTyped, ListToFrontEnd, ListToNative,
// FieldsToFrontEnd and FieldsToNative.
template <class N> struct Marshal;

template <class N> auto ToFrontEnd(const N& native) {
  return Marshal<N>::ToFrontEnd(native);
}

template <class N> N* ToNative(fe::Object* object, ConversionContext& ctx) {
  return Marshal<N>::ToNative(object, ctx);
}
template <class N, class T> N* ToNative(const fe::Ref<T>& object, ConversionContext& ctx) {
  return Marshal<N>::ToNative(object.get(), ctx);
}

} // namespace KyCommonAPI
