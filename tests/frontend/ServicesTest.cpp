#include "frontend/CultureInfo.h"
#include "frontend/Exception.h"
#include "frontend/ISynchronizeInvoke.h"
#include "frontend/Module.h"
#include "frontend/Trampoline.h"
#include "frontend/TypeBuilder.h"
#include "frontend/TypeConverter.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// --- exceptions ----------------------------------------------------------------

TEST(ExceptionTest, KindsCarryTheGivenTextAndParameterName) {
  try {
    throw fe::ArgumentException(L"KyCAPIMessageManager::GetHandler() Invalid type !", L"Some.Handler");
  } catch (const fe::Exception& e) {
    EXPECT_EQ(e.Message().View(), L"KyCAPIMessageManager::GetHandler() Invalid type !");
    EXPECT_STREQ(e.what(), "KyCAPIMessageManager::GetHandler() Invalid type !");
    EXPECT_EQ(dynamic_cast<const fe::ArgumentException&>(e).ParamName().View(), L"Some.Handler");
  }
  fe::ArgumentNullException n(L"parseString");
  EXPECT_EQ(n.ParamName().View(), L"parseString");
  EXPECT_FALSE(n.Message().IsNull());
  EXPECT_EQ(fe::FormatException(L"Undefined Format").Message().View(), L"Undefined Format");
  EXPECT_EQ(fe::MemberAccessException(L"Post not implemented !").Message().View(), L"Post not implemented !");
  const fe::Exception& asBase = fe::InvalidOperationException(L"Register to RT failed");
  EXPECT_EQ(asBase.Message().View(), L"Register to RT failed");
}

// --- cultures ------------------------------------------------------------------

TEST(CultureInfoTest, InvariantAndCurrentUICulture) {
  const auto& invariant = fe::CultureInfo::InvariantCulture();
  EXPECT_EQ(invariant->Name().View(), L"");
  EXPECT_EQ(invariant->LCID(), 127);
  EXPECT_EQ(fe::CultureInfo::CurrentUICulture(), invariant);

  auto german = fe::New<fe::CultureInfo>(fe::String(L"de-DE"), 1031);
  fe::CultureInfo::SetDefaultUICulture(german);
  EXPECT_EQ(fe::CultureInfo::CurrentUICulture()->Name().View(), L"de-DE");
  auto french = fe::New<fe::CultureInfo>(fe::String(L"fr-FR"), 1036);
  fe::CultureInfo::SetCurrentUICulture(french);
  EXPECT_EQ(fe::CultureInfo::CurrentUICulture()->LCID(), 1036);
  std::thread([] { EXPECT_EQ(fe::CultureInfo::CurrentUICulture()->LCID(), 1031); }).join();
  fe::CultureInfo::SetCurrentUICulture(nullptr);
  fe::CultureInfo::SetDefaultUICulture(nullptr);
  EXPECT_EQ(fe::CultureInfo::CurrentUICulture(), invariant);
}

// --- type converters -----------------------------------------------------------

class Code : public fe::Object {
public:
  FE_DECLARE_TYPE()
  Code() = default;
  explicit Code(std::int32_t v) : value(v) {}
  std::int32_t value = 0;
};

class DerivedCode : public Code {
public:
  FE_DECLARE_TYPE()
};

class CodeConverter : public fe::TypeConverter {
public:
  FE_DECLARE_TYPE()
  bool CanConvertFrom(const fe::ITypeDescriptorContext*, const fe::Type& source) const override {
    return &source == &fe::TypeOf<fe::String>();
  }
  fe::Value ConvertFrom(const fe::ITypeDescriptorContext* context, const fe::CultureInfo* culture,
                        const fe::Value& value) const override {
    if (!value.Is<fe::String>())
      return TypeConverter::ConvertFrom(context, culture, value);
    // Where the text goes: the loader's service first, else the property.
    const fe::Type* target = &Code::TypeOf();
    if (context != nullptr) {
      if (auto service = fe::As<fe::IDestinationTypeProvider>(
              context->GetService(fe::IDestinationTypeProvider::TypeOf())))
        target = service->GetDestinationType();
      else if (auto* property = context->GetPropertyDescriptor())
        target = &property->PropertyType();
    }
    auto made = fe::As<Code>(target->CreateInstance());
    made->value = static_cast<std::int32_t>(value.Get<fe::String>().Length());
    return made;
  }
  fe::Value ConvertTo(const fe::ITypeDescriptorContext* context, const fe::CultureInfo* culture,
                      const fe::Value& value, const fe::Type* destination) const override {
    if (destination == &fe::InstanceDescriptor::TypeOf()) {
      auto code = fe::As<Code>(value.Get<fe::Ref<fe::Object>>());
      return fe::New<fe::InstanceDescriptor>(Code::TypeOf().GetConstructors()[1],
                                             std::vector<fe::Value>{code->value});
    }
    return TypeConverter::ConvertTo(context, culture, value, destination);
  }
};

const fe::Type& Code::TypeOf() {
  static const fe::Type& t = fe::TypeBuilder(&fe::PlatformModule, L"Conv", L"Code")
                                 .Base<fe::Object>()
                                 .Attribute(fe::New<fe::TypeConverterAttribute>(CodeConverter::TypeOf()))
                                 .Constructor<Code>()
                                 .Constructor<Code, std::int32_t>()
                                 .Build();
  return t;
}
const fe::Type& DerivedCode::TypeOf() {
  static const fe::Type& t = fe::TypeBuilder(&fe::PlatformModule, L"Conv", L"DerivedCode")
                                 .Base<Code>()
                                 .Constructor<DerivedCode>()
                                 .Build();
  return t;
}
const fe::Type& CodeConverter::TypeOf() {
  static const fe::Type& t = fe::TypeBuilder(&fe::PlatformModule, L"Conv", L"CodeConverter")
                                 .Base<fe::TypeConverter>()
                                 .Constructor<CodeConverter>()
                                 .Build();
  return t;
}

TEST(TypeConverterTest, ConverterOfABaseServesDerivedClasses) {
  auto converter = fe::TypeDescriptor::GetConverter(DerivedCode::TypeOf());
  EXPECT_TRUE(fe::IsExactly<CodeConverter>(converter));
  EXPECT_TRUE(fe::IsExactly<fe::TypeConverter>(fe::TypeDescriptor::GetConverter(fe::TypeOf<std::int32_t>())));
}

TEST(TypeConverterTest, ContextNamesTheDestinationByServiceOrProperty) {
  auto converter = fe::TypeDescriptor::GetConverter(Code::TypeOf());
  fe::PropertyDescriptor property(fe::String(L"Key"), DerivedCode::TypeOf());
  fe::TypeDescriptorContext byProperty(&property);
  auto a = converter->ConvertFrom(&byProperty, nullptr, fe::String(L"abc")).Get<fe::Ref<fe::Object>>();
  EXPECT_TRUE(fe::IsExactly<DerivedCode>(a));

  fe::TypeDescriptorContext byService(&property);
  byService.AddService(fe::New<fe::DestinationTypeProvider>(&Code::TypeOf()));
  auto b = converter->ConvertFrom(&byService, nullptr, fe::String(L"abcd")).Get<fe::Ref<fe::Object>>();
  EXPECT_TRUE(fe::IsExactly<Code>(b));
  EXPECT_EQ(fe::As<Code>(b)->value, 4);
}

TEST(TypeConverterTest, StandardErrorsAndConstructorDescription) {
  auto base = fe::New<fe::TypeConverter>();
  EXPECT_THROW(base->ConvertFrom(nullptr, nullptr, std::int32_t{1}), fe::NotSupportedException);
  try {
    base->ConvertTo(nullptr, nullptr, std::int32_t{1}, nullptr);
    FAIL();
  } catch (const fe::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName().View(), L"destinationType");
  }
  EXPECT_THROW(base->ConvertTo(nullptr, nullptr, std::int32_t{1}, &Code::TypeOf()),
               fe::NotSupportedException);
  EXPECT_EQ(
      base->ConvertTo(nullptr, nullptr, std::int32_t{12}, &fe::TypeOf<fe::String>()).Get<fe::String>().View(),
      L"12");

  auto converter = fe::TypeDescriptor::GetConverter(Code::TypeOf());
  fe::Value described = converter->ConvertTo(nullptr, nullptr, fe::Ref<fe::Object>(fe::New<Code>(9)),
                                             &fe::InstanceDescriptor::TypeOf());
  auto descriptor = fe::As<fe::InstanceDescriptor>(described.Get<fe::Ref<fe::Object>>());
  ASSERT_NE(descriptor, nullptr);
  EXPECT_EQ(descriptor->MemberInfo().GetParameters().size(), 1u);
  EXPECT_EQ(fe::As<Code>(descriptor->Invoke())->value, 9);
}

// --- owner thread --------------------------------------------------------------

TEST(OwnerThreadTest, InvokeRunsOnTheOwnerThreadAndWaits) {
  fe::OwnerThread owner;
  EXPECT_TRUE(owner.InvokeRequired());
  std::thread::id ranOn;
  bool required = true;
  owner.Invoke([&] {
    ranOn = std::this_thread::get_id();
    required = owner.InvokeRequired();
    owner.Invoke([] {}); // from the owner thread itself: runs at once
  });
  EXPECT_EQ(ranOn, owner.ThreadId());
  EXPECT_FALSE(required);
}

TEST(OwnerThreadTest, InvokeRethrowsTheCallsFailure) {
  fe::OwnerThread owner;
  EXPECT_THROW(owner.Invoke([] { throw fe::InvalidOperationException(L"no"); }),
               fe::InvalidOperationException);
  int later = 0;
  owner.Invoke([&] { later = 1; });
  EXPECT_EQ(later, 1);
}

// --- trampolines ---------------------------------------------------------------

using Pool = fe::Trampoline<int(int), 3>;

TEST(TrampolineTest, DistinctPointersReachDistinctObjects) {
  struct Target {
    int base;
    int Call(int v) const { return base + v; }
  };
  Target a{100}, b{200};
  Pool ta(fe::MakeDelegate<int(int)>([&a](int v) { return a.Call(v); }));
  Pool tb(fe::MakeDelegate<int(int)>([&b](int v) { return b.Call(v); }));
  ASSERT_NE(ta.Get(), nullptr);
  ASSERT_NE(tb.Get(), nullptr);
  EXPECT_NE(ta.Get(), tb.Get());
  int (*pa)(int) = ta.Get();
  EXPECT_EQ(pa(1), 101);
  EXPECT_EQ(tb.Get()(2), 202);
}

TEST(TrampolineTest, ExhaustionGivesNullAndAReleasedSlotIsReused) {
  auto d = fe::MakeDelegate<int(int)>([](int v) { return v; });
  fe::WeakRef<fe::Delegate<int(int)>> watch = d;
  Pool t1(d), t2(d), t3(d);
  Pool t4(d);
  EXPECT_EQ(t4.Get(), nullptr);
  EXPECT_FALSE(t4);
  std::set<int (*)(int)> distinct{t1.Get(), t2.Get(), t3.Get()};
  EXPECT_EQ(distinct.size(), 3u);
  auto freed = t2.Get();
  t2.Release();
  EXPECT_EQ(t2.Get(), nullptr);
  Pool t5(fe::MakeDelegate<int(int)>([](int v) { return -v; }));
  EXPECT_EQ(t5.Get(), freed);
  EXPECT_EQ(t5.Get()(4), -4);
  // A moved trampoline keeps the slot; the pool holds the delegate until release.
  Pool moved = std::move(t1);
  EXPECT_EQ(t1.Get(), nullptr);
  EXPECT_EQ(moved.Get()(3), 3);
  d.reset();
  EXPECT_FALSE(watch.expired());
  moved.Release();
  t3.Release();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Pool(nullptr).Get(), nullptr);
}

} // namespace
