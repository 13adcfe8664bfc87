// Record conversion front end → native → front end with twins filled from
// the fuzzer's bytes through the type information: absent, empty and long
// texts; absent, empty and filled lists; absent nested records and nested
// records of a derived class; tristates; enumeration values out of range;
// keys with absent ids. A conversion either fails with its own error
// (or gives no record, for a class it does not take) and leaves nothing in
// the context, or its result converts back: the twin that came back converts
// to native and back again to an equal twin (field by field, lists and
// nested records recursively, doubles by their bits), and every number,
// boolean, present tristate, enumeration and non-empty text of the twin that
// went in arrives unchanged.
//
// A record joins by a line in kRecords below.
//
// Input: bytes, read with libFuzzer's data provider.

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"
#include "generated/marshal/records/guidialog.h"
#include "generated/marshal/records/guiframe.h"
#include "generated/marshal/records/notification.h"
#include "generated/marshal/testing/policies.h"
#include "marshal/ConversionContext.h"
#include "marshal/Marshal.h"
#include "model/KyCGuiElementKeyBase.h"
#include "model/KyCommonAPIModule.h"
#include "support/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <map>
#include <set>

using namespace KyCommonAPI;

namespace {

// ---- what the filler and the comparison know beyond the type information ----

// Enumerations: a boxed value of any number.
using Boxer = fe::Value (*)(std::int32_t);
std::map<const fe::Type*, Boxer>& Enumerations() {
  static std::map<const fe::Type*, Boxer> table;
  return table;
}
template <class... E> void AddEnumerations() {
  ((Enumerations()[&fe::TypeOf<E>()] = [](std::int32_t v) { return fe::ToValue(static_cast<E>(v)); }), ...);
}

// Lists: make one, add an element, count and read the elements.
struct ListKind {
  const fe::Type* element;
  fe::Ref<fe::Object> (*make)();
  void (*add)(fe::Object&, const fe::Value&);
  std::size_t (*count)(const fe::Object&);
  fe::Value (*at)(const fe::Object&, std::size_t);
};
std::map<const fe::Type*, ListKind>& Lists() {
  static std::map<const fe::Type*, ListKind> table;
  return table;
}
template <class T> void AddList() {
  using L = fe::List<T>;
  Lists()[&L::TypeOf()] = ListKind{
      &fe::TypeOf<T>(),
      [] { return fe::Ref<fe::Object>(fe::New<L>()); },
      [](fe::Object& l, const fe::Value& v) { static_cast<L&>(l).Add(fe::FromValue<T>(v)); },
      [](const fe::Object& l) { return static_cast<const L&>(l).Count(); },
      [](const fe::Object& l, std::size_t i) { return fe::ToValue(static_cast<const L&>(l)[i]); }};
}

// Derived classes of the records in the table (not the exact class).
template <class Twin> class Derived final : public Twin {
public:
  static const fe::Type& TypeOf() {
    static const fe::Type& type =
        fe::TypeBuilder(&KyCommonAPIModule, L"Fuzz", fe::String::Concat(L"Derived", Twin::TypeOf().Name().View()))
            .template Base<Twin>()
            .Build();
    return type;
  }
  const fe::Type& GetType() const override { return TypeOf(); }
};
std::map<const fe::Type*, fe::Ref<fe::Object> (*)()>& DerivedClasses() {
  static std::map<const fe::Type*, fe::Ref<fe::Object> (*)()> table;
  return table;
}

// ---- the records ----

struct Trip {
  bool converted = false;
  fe::Ref<fe::Object> back;  // the first trip's twin
  fe::Ref<fe::Object> again; // the second trip's
};

struct Record {
  const fe::Type& (*twin)();
  Trip (*trip)(fe::Object*);
  // Fields that do not travel both ways (by their schema flags or a hook).
  std::set<std::wstring> oneWay;
};

template <class N> Trip RoundTrip(fe::Object* twin) {
  Trip trip;
  ConversionContext ctx;
  N* native = nullptr;
  try {
    native = ToNative<N>(twin, ctx);
  } catch (const fe::NullReferenceException&) {
  } catch (const fe::ArgumentException&) {
  } catch (const fe::InvalidCastException&) {
    // An element or nested record of a derived class where the field takes exactly the twin.
  }
  if (native == nullptr) {
    FUZZ_CHECK(ctx.Size() == 0, "a conversion that gave no record left " + std::to_string(ctx.Size()) +
                                    " entries in the context");
    return trip;
  }
  trip.converted = true;
  trip.back = ToFrontEnd(*native);
  ConversionContext second;
  N* again = ToNative<N>(trip.back.get(), second);
  FUZZ_CHECK(again != nullptr, "a twin made by the conversion did not convert");
  trip.again = ToFrontEnd(*again);
  return trip;
}

template <class N> Record Of(std::set<std::wstring> oneWay = {}) {
  using Twin = typename Marshal<N>::Twin;
  AddList<fe::Ref<Twin>>();
  DerivedClasses()[&Twin::TypeOf()] = [] { return fe::Ref<fe::Object>(fe::New<Derived<Twin>>()); };
  return Record{&Twin::TypeOf, &RoundTrip<N>, std::move(oneWay)};
}

const std::vector<Record>& Records() {
  static const std::vector<Record> records = [] {
    AddEnumerations<Consts::ETestColour, Consts::KyEMessageAction, Consts::KyEGroupMode, Consts::EMessageBoxType,
                    Consts::EMessageBoxFlags, Consts::EMessageBoxResult, Consts::EMessageBoxPriority,
                    Consts::KyEListControlType, Consts::EProgressBarType, Consts::KyEDialogType,
                    Consts::KyEButtonType, Consts::EUserNotificationType, Consts::EUserNotificationFlags>();
    AddList<fe::String>();
    AddList<std::uint32_t>();
    AddList<std::int32_t>();
    AddList<Consts::ETestColour>();
    return std::vector<Record>{
        // One record per policy of the test schema ...
        Of<::KyTestLeaf>(),
        Of<::KyTestDefaulting>(),
        Of<::KyTestKept>(),
        Of<::KyTestRequired>(),
        Of<::KyTestFilled>(),
        Of<::KyTestTyped>(),
        Of<::KyTestTypedExact>(),
        Of<::KyTestKinds>({L"m_sNotCarried", L"m_sToFrontEnd", L"m_sToNative", L"m_uiThreadID",
                          L"m_sFrontEndOnly"}),
        Of<::KyTestTree>(),
        // ... and records of the data model.
        Of<::KySMessageBoxData>({L"pData", L"uiThreadID"}),
        Of<::KySListTextData>(),
        Of<::KySButtonInfo>(),
        Of<::KySStringKeyValuePair>(),
        Of<::KySDialogDeleteFileInfo>(),
        Of<::KySConfigLanguageInfo>(),
        Of<::KySDialogInfo>(),
        Of<::KySFileDialogData>({L"m_pData"}),
        Of<::KySUIValueData>({L"sVal"}), // the text travels only with its flag bit
        Of<::KySUserNotificationData>({L"uiThreadID"}),
    };
  }();
  return records;
}

// ---- filling a twin ----

bool IsTristate(const fe::FieldInfo& field, const fe::Type& type) {
  // A tristate and a boolean share their type; only a tristate takes null.
  if (&field.FieldType() != &fe::TypeOf<bool>())
    return false;
  auto scratch = type.CreateInstance();
  try {
    field.SetValue(scratch.get(), fe::Value());
    return true;
  } catch (const fe::InvalidCastException&) {
    return false;
  }
}

fe::String Text(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
  case 0:
    return fe::String(); // absent
  case 1:
    return fe::String::Empty;
  case 2:
    return fe::String(std::wstring(in.ConsumeIntegralInRange<size_t>(256, 4000), L'x'));
  default: {
    const std::string bytes = in.ConsumeRandomLengthString(40);
    return fe::String(fuzz::Text(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  }
}

fe::Value Number(FuzzedDataProvider& in, fe::ValueKind kind) {
  switch (kind) {
  case fe::ValueKind::Boolean:
    return fe::Value(in.ConsumeBool());
  case fe::ValueKind::SByte:
    return fe::Value(in.ConsumeIntegral<std::int8_t>());
  case fe::ValueKind::Byte:
    return fe::Value(in.ConsumeIntegral<std::uint8_t>());
  case fe::ValueKind::Int16:
    return fe::Value(in.ConsumeIntegral<std::int16_t>());
  case fe::ValueKind::UInt16:
    return fe::Value(in.ConsumeIntegral<std::uint16_t>());
  case fe::ValueKind::Int32:
    return fe::Value(in.ConsumeIntegral<std::int32_t>());
  case fe::ValueKind::UInt32:
    return fe::Value(in.ConsumeIntegral<std::uint32_t>());
  case fe::ValueKind::Int64:
    return fe::Value(in.ConsumeIntegral<std::int64_t>());
  case fe::ValueKind::UInt64:
    return fe::Value(in.ConsumeIntegral<std::uint64_t>());
  case fe::ValueKind::Single:
    return fe::Value(std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>()));
  case fe::ValueKind::Double:
    return fe::Value(std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>()));
  case fe::ValueKind::Char:
    return fe::Value(static_cast<wchar_t>(in.ConsumeIntegral<std::uint16_t>()));
  default:
    return fe::Value();
  }
}

fe::Ref<fe::Object> Fill(FuzzedDataProvider& in, const fe::Type& type, int depth);

fe::Value Element(FuzzedDataProvider& in, const fe::Type& type, const fe::Value& sample, int depth) {
  if (&type == &fe::TypeOf<fe::String>())
    return fe::Value(Text(in));
  if (auto e = Enumerations().find(&type); e != Enumerations().end())
    return e->second(in.ConsumeIntegral<std::int32_t>());
  if (type.IsSameOrSubclassOf(Consts::KyCGuiElementKeyBase::TypeOf())) {
    if (in.ConsumeIntegralInRange(0, 3) == 0)
      return fe::Value();
    auto key = fe::As<Consts::KyCGuiElementKeyBase>(type.CreateInstance());
    if (in.ConsumeBool())
      key->Init(in.ConsumeIntegral<std::int32_t>(), in.ConsumeIntegral<std::int32_t>(), Text(in));
    return fe::Value(fe::Ref<fe::Object>(key));
  }
  if (auto l = Lists().find(&type); l != Lists().end()) {
    if (in.ConsumeIntegralInRange(0, 3) == 0)
      return fe::Value(); // absent
    auto list = l->second.make();
    const size_t n = depth > 2 ? 0 : in.ConsumeIntegralInRange<size_t>(0, 4);
    for (size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
      fe::Value item = Element(in, *l->second.element, fe::Value(), depth + 1);
      try {
        l->second.add(*list, item);
      } catch (const fe::InvalidCastException&) {
        // A list of numbers takes no null.
      }
    }
    return fe::Value(list);
  }
  if (sample.Kind() != fe::ValueKind::Object && sample.Kind() != fe::ValueKind::Null)
    return Number(in, sample.Kind());
  if (!type.IsPrimitive() && !type.IsEnum() && depth <= 3) {
    if (in.ConsumeIntegralInRange(0, 3) == 0)
      return fe::Value(); // an absent nested record
    return fe::Value(Fill(in, type, depth + 1));
  }
  return sample;
}

// A new twin of type (or of its derived class, now and then), every public
// field set from the input.
fe::Ref<fe::Object> Fill(FuzzedDataProvider& in, const fe::Type& type, int depth) {
  fe::Ref<fe::Object> twin;
  if (auto d = DerivedClasses().find(&type); d != DerivedClasses().end() && in.ConsumeIntegralInRange(0, 7) == 0)
    twin = d->second();
  else
    twin = type.CreateInstance();
  for (const fe::FieldInfo* field : type.GetFields()) {
    if (field->IsStatic() || field->IsReadOnly() || in.remaining_bytes() == 0)
      continue;
    const fe::Value sample = field->GetValue(twin.get());
    fe::Value value;
    if (IsTristate(*field, type))
      value = in.ConsumeBool() ? fe::Value() : fe::Value(in.ConsumeBool());
    else
      value = Element(in, field->FieldType(), sample, depth);
    try {
      field->SetValue(twin.get(), value);
    } catch (const fe::InvalidCastException&) {
      // A kind the filler does not know stays as constructed.
    }
  }
  return twin;
}

// ---- comparing twins ----

std::string Name(const std::wstring& path) {
  return fuzz::Narrow(path);
}

bool SameValue(const fe::Value& a, const fe::Value& b) {
  if (a.Kind() != b.Kind())
    return false;
  if (a.Is<double>())
    return std::bit_cast<std::uint64_t>(a.Get<double>()) == std::bit_cast<std::uint64_t>(b.Get<double>());
  if (a.Is<float>())
    return std::bit_cast<std::uint32_t>(a.Get<float>()) == std::bit_cast<std::uint32_t>(b.Get<float>());
  if (a.Is<fe::String>())
    return a.Get<fe::String>().IsNull() == b.Get<fe::String>().IsNull() && a.Get<fe::String>() == b.Get<fe::String>();
  return a == b;
}

// The first difference between two twins, as a field path; empty when equal.
std::wstring Difference(const fe::Value& a, const fe::Value& b, const std::wstring& path) {
  if (a.Kind() != fe::ValueKind::Object || b.Kind() != fe::ValueKind::Object)
    return SameValue(a, b) ? std::wstring() : path;
  const fe::Ref<fe::Object> x = a.Get<fe::Ref<fe::Object>>();
  const fe::Ref<fe::Object> y = b.Get<fe::Ref<fe::Object>>();
  if ((x == nullptr) != (y == nullptr))
    return path + L" (absent on one side)";
  if (x == nullptr)
    return {};
  const fe::Type& type = x->GetType();
  if (&type != &y->GetType())
    return path + L" (class)";
  if (auto key = fe::As<Consts::KyCGuiElementKeyBase>(x)) {
    auto other = fe::As<Consts::KyCGuiElementKeyBase>(y);
    return key->Equals(other.get()) && key->GetTargetID().IsNull() == other->GetTargetID().IsNull()
               ? std::wstring()
               : path + L" (key)";
  }
  if (auto l = Lists().find(&type); l != Lists().end()) {
    const size_t n = l->second.count(*x);
    if (n != l->second.count(*y))
      return path + L" (count)";
    for (size_t i = 0; i < n; ++i)
      if (auto d = Difference(l->second.at(*x, i), l->second.at(*y, i), path + L"[" + std::to_wstring(i) + L"]");
          !d.empty())
        return d;
    return {};
  }
  if (type.IsGenericType() && type.Name() == L"List`1") {
    // A list whose element kind the table does not know: say so once.
    static std::set<const fe::Type*> told;
    if (told.insert(&type).second)
      std::fprintf(stderr, "note: elements of %s not compared (add them with AddList)\n",
                   fuzz::Narrow(path).c_str());
    return {};
  }
  if (type.IsEnum() || type.GetFields().empty())
    return x->Equals(y.get()) ? std::wstring() : path;
  for (const fe::FieldInfo* field : type.GetFields())
    if (!field->IsStatic())
      if (auto d = Difference(field->GetValue(x.get()), field->GetValue(y.get()), path + L"." +
                                                                                      std::wstring(field->Name().View()));
          !d.empty())
        return d;
  return {};
}

// The fields of the twin that went in that must arrive unchanged: numbers,
// booleans, present tristates, enumerations (but a field's ignore value) and
// non-empty texts, at the top level of the record.
void CheckCarried(const fe::Object& in, const fe::Object& back, const Record& record) {
  for (const fe::FieldInfo* field : in.GetType().GetFields()) {
    if (field->IsStatic() || record.oneWay.contains(std::wstring(field->Name().View())))
      continue;
    const fe::Value sent = field->GetValue(&in);
    const fe::Value got = field->GetValue(&back);
    bool carried = false;
    switch (sent.Kind()) {
    case fe::ValueKind::Boolean:
    case fe::ValueKind::SByte:
    case fe::ValueKind::Byte:
    case fe::ValueKind::Int16:
    case fe::ValueKind::UInt16:
    case fe::ValueKind::Int32:
    case fe::ValueKind::UInt32:
    case fe::ValueKind::Int64:
    case fe::ValueKind::UInt64:
    case fe::ValueKind::Single:
    case fe::ValueKind::Double:
      carried = true;
      break;
    case fe::ValueKind::String: {
      // Native texts end at their first null character.
      const std::wstring_view text = sent.Get<fe::String>().View();
      carried = !text.empty();
      if (const size_t nul = text.find(L'\0'); nul != std::wstring_view::npos) {
        carried = false;
        FUZZ_CHECK(got.Is<fe::String>() && got.Get<fe::String>().View() == text.substr(0, nul),
                   Name(std::wstring(field->Name().View())) + " lost more than its text after a null character");
      }
      break;
    }
    case fe::ValueKind::Object:
      // An enumeration with an ignore value may be replaced by the native default.
      carried = field->FieldType().IsEnum() && field->GetCustomAttributes().empty();
      break;
    default:
      break;
    }
    if (carried)
      FUZZ_CHECK(SameValue(sent, got) || (sent.Kind() == fe::ValueKind::Object && sent == got),
                 Name(std::wstring(in.GetType().Name().View()) + L"." + std::wstring(field->Name().View())) +
                     " changed on the way: " + fuzz::Narrow(sent.ToString().View().substr(0, 80)) + " -> " +
                     fuzz::Narrow(got.ToString().View().substr(0, 80)));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto& records = Records();
  const Record& record = records[in.ConsumeIntegralInRange<size_t>(0, records.size() - 1)];
  const fe::Type& type = record.twin();
  const fe::Ref<fe::Object> twin = in.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : Fill(in, type, 0);
  const Trip trip = record.trip(twin.get());
  if (!trip.converted)
    return 0;
  const std::wstring diff = Difference(fe::Value(trip.back), fe::Value(trip.again), std::wstring(type.Name().View()));
  FUZZ_CHECK(diff.empty(), Name(diff) + " differs after a second trip");
  if (twin != nullptr && &twin->GetType() == &type)
    CheckCarried(*twin, *trip.back, record);
  return 0;
}
