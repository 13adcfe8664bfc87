"""The workflow-action and answer message classes of the action table.

Each generated class owns one native message and builds it on its path; the
rules every path shares (converting in a context, copying a fresh message
into the held one, posting) are the templates of
src/bridge/actions/KyCAPIActionRules.h, which the generated code only calls.
"""

from . import output
from .kinds import EnumKind, StringKind, value_to_native
from .model import Enum




def generated(schema_file):
    return [a for a in schema_file.actions if a.skip is None]


def short(a):
    """The class name without its prefix, for helper names."""
    return a.name[len("KyCAPIMessage"):] if a.name.startswith("KyCAPIMessage") else a.name


class ActionEmitter:
    def __init__(self, schema, a):
        self.schema = schema
        self.a = a
        self.m = a.message

    # --- constructors and their parameters --------------------------------
    def record_twin(self):
        return f"Consts::{self.a.record.name}"

    def forms(self):
        """Each constructor with arguments as (parameter list, argument names)."""
        a, m = self.a, self.m
        if a.path in ("record", "payload"):
            return [([(f"const fe::Ref<{self.record_twin()}>&", "data")], ["data"])]
        out = []
        for ctor in a.ctors:
            values = [m.value(n) for n in ctor]
            out.append(([(self.param_type(v), v.name) for v in values], ctor))
        return out

    @staticmethod
    def param_type(v):
        if isinstance(v.kind, StringKind):
            return "const fe::String&"
        return v.kind.twin_type()

    @staticmethod
    def to_native(v):
        if isinstance(v.kind, StringKind):
            return f"Actions::TextToNative({v.name}, ctx)"
        if isinstance(v.kind, EnumKind):
            return f"static_cast<{v.kind.native_type()}>({v.name})"
        return v.name

    # --- declaration ---------------------------------------------------------
    def declaration(self):
        a = self.a
        lines = [f"class {a.name} : public KyCAPIMessageBase {{", "public:", "  FE_DECLARE_TYPE()", ""]
        if not a.no_default:
            lines.append(f"  {a.name}();")
        for params, _ in self.forms():
            text = ", ".join(f"{t} {n}" for t, n in params)
            explicit = "explicit " if len(params) == 1 else ""
            lines.append(f"  {explicit}{a.name}({text});")
        if a.post_same:
            lines.append("")
            lines.append("  using KyCAPIMessageBase::Post;")
            lines.append("  // Builds a fresh native message, copies it into the held one and posts it.")
            for params, _ in self.forms():
                text = ", ".join(f"{t} {n}" for t, n in params)
                lines.append(f"  void Post({text});")
        if not a.identity:
            lines.append("")
            lines.append("  // Same class and equal native messages.")
            lines.append("  bool Equals(const fe::Object* other) const override;")
        lines.append("};")
        return lines

    # --- definitions -----------------------------------------------------------
    def builder_name(self, index):
        suffix = str(index + 1) if len(self.forms()) > 1 else ""
        return f"Build{short(self.a)}{suffix}"

    def builder(self, index, params, names):
        """The function that builds the native message of one form in ctx."""
        a, m = self.a, self.m
        text = ", ".join(f"{t} {n}" for t, n in params)
        lines = [f"std::unique_ptr<::{m.name}> {self.builder_name(index)}({text}, ConversionContext& ctx) {{"]
        if a.record_name is not None:
            # The payload takes the message's values from the record's fields of the same names.
            r = a.record
            lines += ["  if (data == nullptr)", "    Rules::ThrowAbsent();", f"  const Consts::{r.name}& t = *data;"]
            for v in m.values:
                f = self.schema.field_of(r, v.name)
                lines.append(f"  const auto& {v.name} = {value_to_native(f.kind_impl, f't.{v.name}', r, f)};")
            lines.append(f"  const ::{m.payload} payload({', '.join(v.name for v in m.values)});")
            lines.append(f"  return std::make_unique<::{m.name}>(payload);")
        elif a.path in ("record", "payload"):
            r = a.record.name
            lines.append(f"  const ::{r}& native = Actions::RecordToNative<::{r}>(data, ctx);")
            if a.path == "record":
                lines.append(f"  return std::make_unique<::{m.name}>(native);")
            else:
                lines.append("  // The payload lives only until the message is built.")
                lines.append(f"  const ::{m.payload} payload(native);")
                lines.append(f"  return std::make_unique<::{m.name}>(payload);")
        else:
            values = [m.value(n) for n in names]
            if not any(isinstance(v.kind, StringKind) for v in values):
                lines.insert(1, "  (void)ctx;")
            args = ", ".join(self.to_native(v) for v in values)
            if a.path == "values+payload":
                # The payload takes every value of the message; those the
                # constructor does not name are zero.
                every = ", ".join(self.to_native(v) if v.name in names else f"{v.ctype()}{{}}" for v in m.values)
                lines.append(f"  const ::{m.payload} payload({every});")
                lines.append(f"  return std::make_unique<::{m.name}>(payload);")
            else:
                lines.append(f"  return std::make_unique<::{m.name}>({args});")
        lines.append("}")
        return lines

    def definitions(self):
        a, m = self.a, self.m
        lines = []
        forms = self.forms()
        lines.append(f"const fe::Type& {a.name}::TypeOf() {{")
        lines.append(f"  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L\"KyCommonAPI\", "
                     f"L\"{a.name}\")")
        lines.append("      .Base<KyCAPIMessageBase>()")
        if not a.no_default:
            lines.append(f"      .Constructor<{a.name}>()")
        for params, _ in forms:
            types = "".join(f", {t.replace('const ', '').rstrip('&')}" for t, _ in params)
            lines.append(f"      .Constructor<{a.name}{types}>()")
        lines.append("      .Build();")
        lines.append("  return type;")
        lines.append("}")
        lines.append("")
        if not a.no_default:
            lines.append(f"{a.name}::{a.name}() {{")
            if a.default_zero:
                zeros = ", ".join(f"{v.ctype()}{{}}" for v in (m.value(n) for n in a.ctors[0]))
                lines.append(f"  SetMessage(new ::{m.name}({zeros}));")
            else:
                lines.append(f"  SetMessage(new ::{m.name}());")
            lines.append("}")
            lines.append("")
        for i, (params, names) in enumerate(forms):
            text = ", ".join(f"{t} {n}" for t, n in params)
            call = f"{self.builder_name(i)}({', '.join(n for _, n in params)}, ctx)"
            lines.append(f"{a.name}::{a.name}({text}) {{")
            lines.append(f"  Actions::Construct(*this, [&](ConversionContext& ctx) {{ return {call}; }});")
            lines.append("}")
            lines.append("")
            if a.post_same:
                lines.append(f"void {a.name}::Post({text}) {{")
                lines.append(f"  Actions::PostBuilt<::{m.name}>(*this, [&](ConversionContext& ctx) {{ return {call}; }});")
                lines.append("}")
                lines.append("")
        if not a.identity:
            lines.append(f"bool {a.name}::Equals(const fe::Object* other) const {{")
            lines.append("  return EqualsByMessage(other);")
            lines.append("}")
            lines.append("")
        return lines

    # --- includes ----------------------------------------------------------------
    def header_includes(self):
        inc = set()
        if self.a.record is not None:
            inc.add(f'"{output.twin_header(self.a.record.file.area)}"')
        for params, names in self.forms():
            if self.a.path in ("values", "values+payload"):
                for n in names:
                    v = self.m.value(n)
                    for d in v.kind.native_deps():
                        if isinstance(d, Enum):
                            inc.add(f'"{output.twin_header(d.file.area)}"')
        return inc

    def source_includes(self):
        inc = {f'"{output.runtime_header(self.m.file.area)}"'}
        if self.a.record is not None:
            inc.add(f'"{output.marshal_header(self.a.record.file.area)}"')
        return inc


def type_getters(schema_file):
    """The TypeOf functions of the file's generated classes, for the module's list."""
    return [f"&KyCommonAPI::{a.name}::TypeOf" for a in generated(schema_file)]


def emit(schema, schema_file):
    """{relative path: text} of the action classes of one file."""
    if not schema_file.actions:
        return {}
    source = f"schema/{schema_file.path}"
    emitters = [ActionEmitter(schema, a) for a in generated(schema_file)]
    includes = {'"bridge/KyCAPIMessageBase.h"', '"frontend/Object.h"', '"frontend/String.h"'}
    for e in emitters:
        includes |= e.header_includes()
    h = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    h += [f"#include {i}" for i in sorted(includes)]
    h += ["", "namespace KyCommonAPI {"]
    for e in emitters:
        h.append("")
        h += e.declaration()
    h += ["", "} // namespace KyCommonAPI"]

    includes = {f'"{output.bridge_header(schema_file.area)}"', '"bridge/actions/KyCAPIActionRules.h"',
                '"frontend/TypeBuilder.h"', '"model/KyCommonAPIModule.h"'}
    for e in emitters:
        includes |= e.source_includes()
    cpp = [output.header_line(source).rstrip("\n")]
    cpp += [f"#include {i}" for i in sorted(includes)]
    cpp += ["", "#include <memory>", "", "namespace KyCommonAPI {", "",
            "// Native messages are made with new: the base class releases them through",
            "// their virtual destructor.", ""]
    if emitters:
        cpp.append("namespace {")
        cpp.append("")
        for e in emitters:
            for i, (params, names) in enumerate(e.forms()):
                cpp += e.builder(i, params, names) + [""]
        cpp.append("} // namespace")
        cpp.append("")
    for e in emitters:
        cpp += e.definitions()
    cpp += ["} // namespace KyCommonAPI"]
    return {
        output.bridge_header(schema_file.area): "\n".join(h) + "\n",
        output.bridge_source(schema_file.area): "\n".join(cpp) + "\n",
    }
