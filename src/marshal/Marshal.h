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
//   static fe::Ref<Twin> ToFrontEnd(const Native&);
//       a new twin on every call;
//   static Native* ToNative(fe::Object*, ConversionContext&);
//       the record that the context owns, or null for an object of another class;
// and, where the schema says so,
//   FieldsToFrontEnd, FieldsToNative    the fields alone, into a given record;
//   ToNativeTyped                       ToNative for an object of the twin class;
//   ListToFrontEnd, ListToNative        a list of the records; ListToNative's
//                                       field names the record field that holds
//                                       the list in its errors;
//   DrawHooks, SubItems, kInPlaceAbsentDefault, kOwnRecord
//       what converting the record in place needs to know (marshal/MarshalRules.h).
// A record converted only as the elements of a list has no ToFrontEnd and no
// ToNative.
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
