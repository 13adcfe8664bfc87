"""The front-end side: twin enums and twin classes in KyCommonAPI::Consts."""

from . import output
from .cpp import wide_literal
from .kinds import hook_name, is_default
from .order import dep_files, ordered_records, used_keys
from .resolve import _token

NAMESPACE = "KyCommonAPI.Consts"


def twin_fields(schema, r):
    return [f for f in r.fields if schema.on_twin(r, f)]


def enum_declaration(e):
    lines = [f"enum class {e.name} : int32_t {{"]
    for m in e.members:
        lines.append(f"  {m.name} = {m.value},")
    lines.append("};")
    return lines


def enum_traits_declaration(e):
    return [f"template <> struct TypeTraits<KyCommonAPI::Consts::{e.name}> {{",
            "  static const Type& TypeOf();", "};"]


def enum_traits_definition(e):
    lines = [f"const Type& TypeTraits<KyCommonAPI::Consts::{e.name}>::TypeOf() {{"]
    lines.append("  static constexpr EnumMember members[] = {")
    for m in e.members:
        lines.append(f"      {{{wide_literal(m.name)}, {m.value}}},")
    lines.append("  };")
    flags = ", true" if e.flags else ""
    lines.append(f"  static const Type& type = TypeBuilder::Enum(&KyCommonAPI::KyCommonAPIModule, "
                 f"{wide_literal(NAMESPACE)}, {wide_literal(e.name)}, members{flags}).Build();")
    lines.append("  return type;")
    lines.append("}")
    return lines


class TwinRecord:
    def __init__(self, schema, r):
        self.schema = schema
        self.r = r
        self.p = r.policy
        self.fields = twin_fields(schema, r)

    def base_name(self):
        return self.r.base.name if self.r.base is not None else "fe::Object"

    def made_members(self):
        """The fields whose default is an object made on construction. Their
        initializers are written in the constructors, in the generated source:
        in the class they would instantiate the making of the object in every
        file that includes the header."""
        out = []
        for f in self.fields:
            init = f.kind_impl.twin_init(f.twin, f.loc)
            if init and "fe::New<" in init:
                out.append((f, init))
        return out

    def ctor_inits(self, base=""):
        inits = ([base] if base else []) + [f"{f.name}({init})" for f, init in self.made_members()]
        return f" : {', '.join(inits)}" if inits else ""

    def ctor_params(self, o):
        return ", ".join(f"{f.kind_impl.twin_type()} {f.name}" for f in o.params)

    def declaration(self):
        r, p = self.r, self.p
        lines = [f"class {r.name} : public {self.base_name()} {{", "public:", "  FE_DECLARE_TYPE()", ""]
        made = {f.name for f, _ in self.made_members()}
        for f in self.fields:
            init = f.kind_impl.twin_init(f.twin, f.loc) if f.name not in made else None
            ctype = f.kind_impl.twin_type()
            if f.flags.get("readonly"):
                # Made by the constructor and kept for the object's life.
                ctype = f"const {ctype}"
            lines.append(f"  {ctype} {f.name}{' = ' + init if init else '{}'};")
        lines.append("")
        if made:
            lines.append(f"  {r.name}();")
        elif p.twin_base_defaults:
            lines.append(f"  {r.name}() : {self.base_name()}(true) {{}}")
        else:
            lines.append(f"  {r.name}() = default;")
        if "twin" in p.init_ctor:
            lines.append(f"  explicit {r.name}(bool initWithDefaults);")
        for o in p.twin_ctors:
            explicit = "explicit " if len(o.params) == 1 else ""
            lines.append(f"  {explicit}{r.name}({self.ctor_params(o)});")
        for m in p.twin_methods:
            lines.append(f"  {m};")
        if p.text:
            lines.append("  fe::String ToString() const override;")
        lines.append("};")
        return lines

    def definitions(self):
        r, p = self.r, self.p
        lines = [f"const fe::Type& {r.name}::TypeOf() {{",
                 f"  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, "
                 f"{wide_literal(NAMESPACE)}, {wide_literal(r.name)})"]
        lines.append(f"      .Base<{self.base_name()}>()")
        if p.viewmodel:
            lines.append("      .Attribute(fe::New<KyCGenerateViewModelAttribute>())")
        if p.guimodel:
            lines.append(f"      .Attribute(fe::New<KyCGuiModelAttribute>(fe::String({wide_literal(p.guimodel)})))")
        lines.append(f"      .Constructor<{r.name}>()")
        if "twin" in p.init_ctor:
            lines.append(f"      .Constructor<{r.name}, bool>()")
        for o in p.twin_ctors:
            types = "".join(f", {f.kind_impl.twin_type()}" for f in o.params)
            lines.append(f"      .Constructor<{r.name}{types}>()")
        for f in self.fields:
            attrs = []
            if "ignore" in f.flags and "::" in str(f.flags["ignore"]):
                ename, _, member = str(f.flags["ignore"]).partition("::")
                value = f"Consts::{ename}::{member}"
                attrs.append(f"fe::New<KyCIgnoreValueAttribute>(fe::ToValue<Consts::{ename}>({value}))")
            elif "ignore" in f.flags:
                value = f.kind_impl.twin_init(_tok(f.flags["ignore"]), f.loc)
                attrs.append(f"fe::New<KyCIgnoreValueAttribute>(fe::ToValue<{value_type(f)}>({value}))")
            if "default" in f.flags:
                value = f.kind_impl.twin_init(_tok(f.flags["default"]), f.loc)
                attrs.append(f"fe::New<fe::DefaultValueAttribute>(fe::ToValue<{value_type(f)}>({value}))")
            extra = f", {{{', '.join(attrs)}}}" if attrs else ""
            lines.append(f"      .Field<&{r.name}::{f.name}>({wide_literal(f.name)}{extra})")
        lines.append("      .Build();")
        lines.append("  return type;")
        lines.append("}")
        lines.append("")
        if self.made_members():
            base = f"{self.base_name()}(true)" if p.twin_base_defaults else ""
            lines.append(f"{r.name}::{r.name}(){self.ctor_inits(base)} {{}}")
            lines.append("")
        if "twin" in p.init_ctor:
            lines += self.init_ctor()
        for o in p.twin_ctors:
            lines.append(f"{r.name}::{r.name}({self.ctor_params(o)}){self.ctor_inits()} {{")
            for f in o.params:
                lines.append(f"  this->{f.name} = std::move({f.name});")
            for f, token in o.sets:
                # FIELD=- leaves the field zero, false, unset or absent.
                value = f.kind_impl.twin_init(token, o.loc)
                lines.append(f"  this->{f.name} = {value if value is not None else '{}'};")
            lines.append("}")
            lines.append("")
        if p.text:
            lines += self.text_form()
        return lines

    def init_ctor(self):
        """With true: the native defaults; with false: the twin defaults."""
        r = self.r
        base = ""
        if r.base is not None and "twin" in r.base.policy.init_ctor:
            base = f"{r.base.name}(initWithDefaults)"
        lines = [f"{r.name}::{r.name}(bool initWithDefaults){self.ctor_inits(base)} {{", "  if (!initWithDefaults)",
                 "    return;"]
        for f in self.fields:
            if not self.schema.on_native(r, f) or is_default(f.native):
                continue
            value = f.kind_impl.twin_init(f.native, f.loc)
            if value is None:
                continue
            lines.append(f"  {f.name} = {value};")
        lines.append("}")
        lines.append("")
        return lines

    def text_form(self):
        template, args, loc = self.p.text
        values = []
        for a in args:
            if a.endswith(".Count"):
                name = a[:-6]
                values.append(f"Rules::TextFormOf(static_cast<int32_t>({name} ? {name}->Count() : 0))")
            else:
                f = self.schema.field_of(self.r, a)
                values.append(f.kind_impl.text_form(a))
        lines = [f"fe::String {self.r.name}::ToString() const {{"]
        lines.append(f"  return Rules::FormatText({wide_literal(template)}, {{{', '.join(values)}}});")
        lines.append("}")
        lines.append("")
        return lines


def value_type(f):
    return f.kind_impl.twin_type()


def _tok(text):
    return _token(str(text))


def emit(schema, schema_file):
    records = ordered_records(schema_file)
    source = f"schema/{schema_file.path}"
    h = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    includes = {"<cstdint>", '"frontend/Object.h"', '"frontend/Type.h"'}
    if records:
        includes |= {"<optional>", "<limits>", "<bit>", '"frontend/String.h"', '"frontend/List.h"'}
        if any(f.kind_impl.__class__.__name__ == "StringKind" for r in records for f in twin_fields(schema, r)):
            includes.add('"model/KySStringTemplates.h"')
        if any(hook_name(t) for r in records for f in r.fields for t in (f.native, f.twin)):
            includes.add('"model/native/KyNativeHooks.h"')
    if used_keys(schema_file) or schema_file.keys:
        includes.add('"model/KyCGuiElementKey.h"')
    for dep in dep_files(schema_file):
        includes.add(f'"{output.twin_header(dep.area)}"')
    h += [f"#include {i}" for i in sorted(i for i in includes if i.startswith("<"))]
    h += [f"#include {i}" for i in sorted(i for i in includes if i.startswith('"'))]
    h += ["", "namespace KyCommonAPI {", "const fe::Module& KyCommonAPIModule();", "}", ""]
    h.append("namespace KyCommonAPI::Consts {")
    h.append("")
    for e in schema_file.enums:
        h += enum_declaration(e)
        h.append("")
    for r in records:
        h.append(f"class {r.name};")
    if records:
        h.append("")
    for r in records:
        h += TwinRecord(schema, r).declaration()
        h.append("")
    h.append("} // namespace KyCommonAPI::Consts")
    if schema_file.enums:
        h += ["", "namespace fe {"]
        for e in schema_file.enums:
            h += enum_traits_declaration(e)
        h.append("} // namespace fe")
    cpp = [output.header_line(source).rstrip("\n"), f'#include "{output.twin_header(schema_file.area)}"', ""]
    cpp_includes = {'"frontend/Module.h"', '"frontend/TypeBuilder.h"', "<utility>"}
    if any(r.policy.text for r in records):
        cpp_includes.add('"marshal/TextForm.h"')
    if any(r.policy.viewmodel for r in records):
        cpp_includes.add('"model/KyCGenerateViewModelAttribute.h"')
    if any(r.policy.guimodel for r in records):
        cpp_includes.add('"model/KyCGuiModelAttribute.h"')
    if any("ignore" in f.flags for r in records for f in r.fields):
        cpp_includes.add('"model/KyCIgnoreValueAttribute.h"')
    for r in records:
        for f in r.fields:
            if "::" in str(f.flags.get("ignore", "")):
                # The enumeration that names the no-value, from its own file.
                enum = schema.enums[str(f.flags["ignore"]).partition("::")[0]]
                if enum.file is not schema_file:
                    cpp_includes.add(f'"{output.twin_header(enum.file.area)}"')
    cpp += [f"#include {i}" for i in sorted(cpp_includes)]
    cpp.append("")
    if schema_file.enums:
        cpp.append("namespace fe {")
        for e in schema_file.enums:
            cpp += enum_traits_definition(e)
            cpp.append("")
        cpp.append("} // namespace fe")
        cpp.append("")
    if records:
        cpp.append("namespace KyCommonAPI::Consts {")
        cpp.append("")
        for r in records:
            cpp += TwinRecord(schema, r).definitions()
        cpp.append("} // namespace KyCommonAPI::Consts")
    return {
        output.twin_header(schema_file.area): "\n".join(h).rstrip("\n") + "\n",
        output.twin_source(schema_file.area): "\n".join(cpp).rstrip("\n") + "\n",
    }


def type_getters(schema_file):
    """The TypeOf functions of the file's twin types, for the module's list."""
    out = [f"&fe::TypeOf<KyCommonAPI::Consts::{e.name}>" for e in schema_file.enums]
    out += [f"&KyCommonAPI::Consts::{r.name}::TypeOf" for r in schema_file.records]
    return out
