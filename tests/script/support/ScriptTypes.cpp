#include "ScriptTypes.h"

#include "frontend/Exception.h"
#include "frontend/TypeBuilder.h"

namespace ScriptTypes {

namespace {
const fe::TypeGetter kHostTypes[] = {&Foo::TypeOf,       &Point::TypeOf,          &Left::TypeOf,
                                     &Right::TypeOf,     &PairDefinition::TypeOf, &fe::TypeOf<Colour>,
                                     &fe::TypeOf<Access>};
const fe::ModuleGetter kHostReferences[] = {&ShapesModule};
const fe::ModuleGetter kBrokenReferences[] = {&ShapesModule, &MissingModule};
const fe::TypeGetter kShapesTypes[] = {&Shape::TypeOf, &Square::TypeOf, &IShape::TypeOf, &Lost::TypeOf};
const fe::ModuleGetter kShapesReferences[] = {&HostModule};
} // namespace

const fe::Module& HostModule() {
  static const fe::Module module(fe::String(L"Host"), kHostTypes, kHostReferences);
  return module;
}

const fe::Module& ShapesModule() {
  static const fe::Module module(fe::String(L"Shapes"), kShapesTypes, kShapesReferences);
  return module;
}

const fe::Module& BrokenModule() {
  static const fe::Module module(fe::String(L"Broken"), {}, kBrokenReferences);
  return module;
}

const fe::Module& MissingModule() {
  throw fe::TypeLoadException(L"Could not load file or assembly 'Missing'.");
}

const fe::Type& Foo::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&HostModule, L"A.B", L"Foo")
          .Base<fe::Object>()
          .Constructor<Foo>()
          .Constructor<Foo, std::int32_t>()
          .Constructor<Foo, fe::String, std::int32_t>()
          .Field<&Foo::m_iValue>(L"m_iValue")
          .Field<&Foo::m_sName>(L"m_sName")
          .Field<&Foo::m_eColour>(L"m_eColour")
          .Field<&Foo::m_iId>(L"m_iId")
          .Field<&Foo::s_iCount>(L"s_iCount")
          .Field<&Foo::kLimit>(L"kLimit")
          .Method<&Foo::Add>(L"Add")
          .Method<&Foo::AddStatic>(L"Add")
          .Method<static_cast<fe::String (Foo::*)(std::int32_t)>(&Foo::Scale)>(L"Scale")
          .Method<static_cast<fe::String (Foo::*)(double)>(&Foo::Scale)>(L"Scale")
          .Method<static_cast<fe::String (Foo::*)(fe::Ref<fe::Object>)>(&Foo::Describe)>(L"Describe")
          .Method<static_cast<fe::String (Foo::*)(fe::Ref<Foo>)>(&Foo::Describe)>(L"Describe")
          .Method<&Foo::Paint>(L"Paint")
          .Method<&Foo::Wide>(L"Wide")
          .Method<&Foo::TryHalve>(L"TryHalve")
          .Method<&Foo::op_Addition>(L"op_Addition")
          .Method<&Foo::op_Equality>(L"op_Equality")
          .Build();
  return type;
}

const fe::Type& IShape::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ShapesModule, L"A", L"IShape", fe::TypeFlags::Interface | fe::TypeFlags::Abstract)
          .Build();
  return type;
}

const fe::Type& Shape::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&ShapesModule, L"A", L"Shape", fe::TypeFlags::Abstract)
                                    .Base<fe::Object>()
                                    .Interface<IShape>()
                                    .Method<&Shape::Area>(L"Area")
                                    .Build();
  return type;
}

const fe::Type& Square::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ShapesModule, L"A", L"Square")
          .Base<Shape>()
          .Constructor<Square>()
          .Constructor<Square, double>()
          .Field<&Square::m_dSide>(L"m_dSide")
          .Override<&Square::Area>(L"Area")
          .Method<static_cast<fe::String (*)(fe::Ref<Shape>)>(&Square::Kind)>(L"Kind")
          .Method<static_cast<fe::String (*)(fe::Ref<Square>)>(&Square::Kind)>(L"Kind")
          .Method<static_cast<fe::String (*)(fe::Ref<Square>, fe::Ref<fe::Object>)>(&Square::Mark)>(L"Mark")
          .Method<static_cast<fe::String (*)(fe::Ref<fe::Object>, fe::Ref<Square>)>(&Square::Mark)>(L"Mark")
          .Build();
  return type;
}

const fe::Type& Point::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&HostModule, L"A.B", L"Point", fe::TypeFlags::ValueType)
                                    .Base<fe::Object>()
                                    .Constructor<Point>()
                                    .Constructor<Point, std::int32_t, std::int32_t>()
                                    .Field<&Point::m_x>(L"m_x")
                                    .Field<&Point::m_y>(L"m_y")
                                    .Build();
  return type;
}

const fe::Type& Left::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&HostModule, L"A", L"Left").Base<fe::Object>().Constructor<Left>().Build();
  return type;
}

const fe::Type& Right::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&HostModule, L"A", L"Right").Base<fe::Object>().Constructor<Right>().Build();
  return type;
}

template <> const fe::Type& LeftRight::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&HostModule, L"A", L"Pair`2")
                                    .Base<fe::Object>()
                                    .GenericDefinition(&PairDefinition::TypeOf)
                                    .GenericArguments({&Left::TypeOf, &Right::TypeOf})
                                    .Constructor<LeftRight>()
                                    .Field<&LeftRight::m_first>(L"m_first")
                                    .Field<&LeftRight::m_second>(L"m_second")
                                    .Build();
  return type;
}

const fe::Type& PairDefinition::TypeOf() {
  static const fe::Type& type = fe::TypeBuilder(&HostModule, L"A", L"Pair`2", fe::TypeFlags::Abstract)
                                    .Base<fe::Object>()
                                    .Constructions({&LeftRight::TypeOf})
                                    .Build();
  return type;
}

const fe::Type& Lost::TypeOf() {
  static const fe::Type& type =
      fe::TypeBuilder(&ShapesModule, L"A", L"Lost").Base<fe::Object>().Constructor<Lost>().Build();
  return type;
}

} // namespace ScriptTypes

namespace fe {
const Type& TypeTraits<ScriptTypes::Colour>::TypeOf() {
  static constexpr EnumMember members[] = {{L"Red", 0}, {L"Green", 1}, {L"Blue", 2}};
  static const Type& type = TypeBuilder::Enum(&ScriptTypes::HostModule, L"A.B", L"Colour", members).Build();
  return type;
}
const Type& TypeTraits<ScriptTypes::Access>::TypeOf() {
  static constexpr EnumMember members[] = {{L"None", 0}, {L"Read", 1}, {L"Write", 2}};
  static const Type& type =
      TypeBuilder::Enum(&ScriptTypes::HostModule, L"A.B", L"Access", members, true).Build();
  return type;
}
} // namespace fe
