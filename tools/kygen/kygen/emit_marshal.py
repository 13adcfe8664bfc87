"""The conversions of rules A to E: Marshal<Native> specialisations."""

from . import output
from .emit_native import hooks_of, member_init, native_fields
from .kinds import ListKind, StringKind, hook_name
from .model import Key, Record
from .order import dep_files, ordered_records


def has_marshal(schema_file):
    return bool(schema_file.keys) or any(r.policy.has_native for r in schema_file.records)


def fn_to_fe(r):
    return f"Marshal{r.name}ToFrontEnd"


def fn_to_native(r):
    return f"Marshal{r.name}ToNative"


class MarshalRecord:
    def __init__(self, schema, r):
        self.schema = schema
        self.r = r
        self.p = r.policy
        self.N = f"::{r.name}"
        self.T = f"Consts::{r.name}"

    # --- item-state bases: the six named functions --------------------------
    def itemstate_declarations(self):
        r, N, T = self.r, self.N, self.T
        if self.p.itemstate == "nullable":
            return ["// An absent twin: nothing is written.",
                    f"void {fn_to_fe(r)}(const {N}& native, {T}* twin);",
                    "// An absent twin reads as a new front-end default; an absent target: nothing.",
                    f"void {fn_to_native(r)}(const {T}* twin, {N}* native);"]
        return [f"void {fn_to_fe(r)}(const {N}& native, {T}& twin);",
                f"void {fn_to_native(r)}(const {T}& twin, {N}& native);"]

    def itemstate_definitions(self):
        r, N, T = self.r, self.N, self.T
        lines = []
        if self.p.itemstate == "nullable":
            lines += [f"void {fn_to_fe(r)}(const {N}& n, {T}* twin) {{", "  if (twin == nullptr)", "    return;",
                      f"  {T}& t = *twin;"]
        else:
            lines += [f"void {fn_to_fe(r)}(const {N}& n, {T}& t) {{"]
        lines += ["  " + s for s in self.base_to_fe()]
        lines += ["  " + s for s in self.fields_to_fe()]
        lines += ["}", ""]
        if self.p.itemstate == "nullable":
            lines += [f"void {fn_to_native(r)}(const {T}* twin, {N}* native) {{",
                      "  if (native == nullptr)", "    return;",
                      "  if (twin == nullptr) {",
                      f"    const {T} defaults;",
                      f"    {fn_to_native(r)}(&defaults, native);",
                      "    return;",
                      "  }",
                      f"  const {T}& t = *twin;",
                      f"  {N}& n = *native;"]
        else:
            lines += [f"void {fn_to_native(r)}(const {T}& t, {N}& n) {{"]
        lines += ["  " + s for s in self.base_to_native()]
        lines += ["  " + s for s in self.fields_to_native()]
        lines += ["}", ""]
        return lines

    # --- parts shared by every record ---------------------------------------
    def base_call_to_fe(self, base, n, t):
        if base.policy.itemstate == "nullable":
            return [f"{fn_to_fe(base)}({n}, &{t});"]
        if base.policy.itemstate:
            return [f"{fn_to_fe(base)}({n}, {t});"]
        return [f"Marshal<::{base.name}>::FieldsToFrontEnd({n}, {t});"]

    def base_call_to_native(self, base, t, n):
        if base.policy.itemstate == "nullable":
            return [f"{fn_to_native(base)}(&{t}, &{n});"]
        if base.policy.itemstate:
            return [f"{fn_to_native(base)}({t}, {n});"]
        return [f"Marshal<::{base.name}>::FieldsToNative({t}, {n}, ctx);"]

    def converted_base(self):
        r = self.r
        if r.base is None or r.base_convert == "none":
            return None
        if r.base_convert == "itemstate":
            return self.schema.records["KySItemInfoBase"]
        return r.base

    def base_to_fe(self):
        base = self.converted_base()
        if base is not None and self.p.base_skip:
            # The base part field by field, without the fields the record leaves out.
            inner = MarshalRecord(self.schema, base)
            return inner.base_to_fe() + inner.fields_to_fe(skip=self.p.base_skip)
        return self.base_call_to_fe(base, "n", "t") if base is not None else []

    def base_to_native(self):
        base = self.converted_base()
        if base is not None and self.p.base_skip:
            inner = MarshalRecord(self.schema, base)
            return inner.base_to_native() + inner.fields_to_native(skip=self.p.base_skip)
        return self.base_call_to_native(base, "t", "n") if base is not None else []

    def fields_to_fe(self, skip=()):
        out = []
        for f in self.r.fields:
            if not self.schema.converts_to_fe(self.r, f) or f.name in skip:
                continue
            k = f.kind_impl
            n, t = f"n.{f.name}", f"t.{f.name}"
            if "hook" in f.flags:
                out.append(f"Hooks::{f.flags['hook']}ToFrontEnd({n}, {t});")
                continue
            out += k.to_fe_field(n, t, f) if isinstance(k, ListKind) else k.to_fe(n, t)
        return out

    def fields_to_native(self, skip=()):
        out = []
        for f in self.r.fields:
            if not self.schema.converts_to_native(self.r, f) or f.name in skip:
                continue
            if "hook" in f.flags:
                out.append(f"Hooks::{f.flags['hook']}ToNative(t.{f.name}, n.{f.name}, ctx);")
                continue
            if self.p.itemstate and f.kind.name == "string":
                out.append(f"Rules::TextToNativeDirect(t.{f.name}, n.{f.name});")
                continue
            out += f.kind_impl.to_native(f"t.{f.name}", f"n.{f.name}", self.r, f)
        return out

    def tree_fields(self):
        """The fields that list records of this record's own kind: it is a tree."""
        out = []
        for f in self.r.fields:
            k = f.kind_impl
            if isinstance(k, ListKind) and getattr(k.element, "is_tree_of", lambda r: False)(self.r) \
                    and self.schema.converts_to_native(self.r, f):
                out.append(f)
        return out

    def tree_guard(self, twin):
        """The statement that walks a front-end tree for cycles before its root converts."""
        if not self.tree_fields():
            return []
        return [f"Rules::TreeGuard<{self.N}> tree(ctx, {twin});"]

    def sub_items(self):
        """A tree names the lists of its sub-items for the cycle walk (Rules::IsTree)."""
        fields = self.tree_fields()
        if not fields:
            return []
        visits = " ".join(f"visit(item.{f.name});" for f in fields)
        return [f"  template <class V> static void SubItems(const {self.T}& item, const V& visit) {{ {visits} }}"]

    def converts_in_place(self):
        """ToNative is no more than the class test and FieldsToNative: a nested
        record or list element can be written in place (Rules::ConvertsInPlace)."""
        p = self.p
        return (p.to_native and not p.list_only and "to-native" not in p.hooks and not p.typed
                and not p.native_ctors)

    def constant_defaults(self, r, seen):
        """The native defaults of r, its base and nested records call no hook
        (a hook, such as the current thread, is asked anew for every record),
        so that one default record serves every conversion; otherwise each
        record converted in place draws its hooks anew (DrawHooks)."""
        if r.name in seen:
            return True
        seen.add(r.name)
        if hooks_of(self.schema, r):
            return False
        if r.base is not None and not self.constant_defaults(r.base, seen):
            return False
        for f in r.fields:
            nested = getattr(f.kind_impl, "record", None)
            if nested is not None and f.kind.name == "record" and not self.constant_defaults(nested, seen):
                return False
        return True

    def hook_draws(self, r, path="n."):
        """What the native default constructor of r asks its hooks, in its
        order (base, then members, nested records among them), as statements
        that write each answer into the member again."""
        out = []
        if r.base is not None and r.base_build != "nodefaults":
            out += self.hook_draws(r.base, path)
        for f in native_fields(self.schema, r):
            hook = hook_name(f.native)
            if hook and isinstance(f.kind_impl, StringKind):
                out.append(f"::KyNativeHooks::{hook}({path}{f.name});")
            elif hook:
                out.append(f"{path}{f.name} = ::KyNativeHooks::{hook}();")
            elif f.kind.name == "record":
                nested = f.kind_impl.record
                set_after = {name for name, _ in f.kind_impl.settings(f.native, f.loc)}
                hooked = {g.name for g in native_fields(self.schema, nested) if hook_name(g.native)}
                if set_after & hooked:
                    raise f.loc.error(f"{f.name} sets a member its hook gives; draw it in place by hand")
                out += self.hook_draws(nested, f"{path}{f.name}.")
        overridden = {f.name for f, _ in r.policy.base_inits if hook_name(f.native)}
        if overridden:
            raise r.loc.error(f"{r.name} sets base members their hooks give: {', '.join(sorted(overridden))}")
        return out

    def draws_hooks(self):
        """Converted in place, with native defaults that ask hooks (DrawHooks)."""
        return self.p.to_native and self.converts_in_place() and not self.constant_defaults(self.r, set())

    def own_native_fields(self):
        return [f for f in self.r.fields if self.schema.converts_to_native(self.r, f)]

    # --- Marshal<N> ---------------------------------------------------------
    def declaration(self):
        # What each function does is said once, in marshal/Marshal.h.
        p, N, T = self.p, self.N, self.T
        lines = [f"template <> struct Marshal<{N}> {{", f"  using Native = {N};", f"  using Twin = {T};"]
        if p.to_fe:
            if not p.list_only:
                lines.append(f"  static fe::Ref<{T}> ToFrontEnd(const {N}& native);")
            lines.append(f"  static void FieldsToFrontEnd(const {N}& native, {T}& twin);")
        if p.to_native:
            if not p.list_only:
                lines.append(f"  static {N}* ToNative(fe::Object* object, ConversionContext& ctx);")
            if p.typed:
                lines.append(f"  static {N}* ToNativeTyped({T}* twin, ConversionContext& ctx);")
            if self.converts_in_place():
                if p.absent_default:
                    lines.append("  static constexpr bool kInPlaceAbsentDefault = true;")
                if self.draws_hooks():
                    lines.append(f"  static void DrawHooks({N}& native);")
            elif not p.list_only and not p.typed:
                lines.append("  static constexpr bool kOwnRecord = true;")
            lines += self.sub_items()
            lines.append(f"  static void FieldsToNative({T}& twin, {N}& native, ConversionContext& ctx);")
        if p.list:
            if p.to_fe:
                lines.append(f"  static fe::Ref<fe::List<fe::Ref<{T}>>> ListToFrontEnd(const NqList<{N}>& native);")
            if p.to_native:
                lines.append(f"  static NqList<{N}>* ListToNative(fe::Object* object, ConversionContext& ctx, "
                             "const Rules::FieldName* field = nullptr);")
        lines.append("};")
        return lines

    def hook_declarations(self):
        out = []
        N, T = self.N, self.T
        if "to-fe" in self.p.hooks:
            out.append(f"fe::Ref<{T}> {self.p.hooks['to-fe']}(const {N}& native);")
        if "to-native" in self.p.hooks:
            out.append(f"{N}* {self.p.hooks['to-native']}(fe::Object* object, ConversionContext& ctx);")
        for f in self.r.fields:
            if "hook" not in f.flags:
                continue
            k, name = f.kind_impl, f.flags["hook"]
            if self.schema.converts_to_fe(self.r, f):
                out.append(f"void {name}ToFrontEnd(const {k.native_type()}& native, {k.twin_type()}& twin);")
            if self.schema.converts_to_native(self.r, f):
                out.append(f"void {name}ToNative({k.twin_type()}& twin, {k.native_type()}& native, "
                           "ConversionContext& ctx);")
        return out

    def definitions(self):
        p, N, T = self.p, self.N, self.T
        M = f"Marshal<{N}>"
        lines = []
        if p.to_fe and not p.list_only:
            lines.append(f"fe::Ref<{T}> {M}::ToFrontEnd(const {N}& n) {{")
            if "to-fe" in p.hooks:
                lines.append(f"  return Hooks::{p.hooks['to-fe']}(n);")
            else:
                lines += [f"  auto twin = fe::New<{T}>();", "  FieldsToFrontEnd(n, *twin);", "  return twin;"]
            lines += ["}", ""]
        if p.to_fe:
            body = self.base_to_fe() + self.fields_to_fe()
            lines.append(f"void {M}::FieldsToFrontEnd(const {N}& {'n' if body else ''}, "
                         f"{T}& {'t' if body else ''}) {{")
            lines += ["  " + s for s in body]
            lines += ["}", ""]
        if p.to_native:
            if not p.list_only:
                lines += self.to_native_definition(M)
            body_native = self.base_to_native() + self.fields_to_native()
            uses_ctx = any("ctx" in s for s in body_native)
            lines.append(f"void {M}::FieldsToNative({T}& {'t' if body_native else ''}, "
                         f"{N}& {'n' if body_native else ''}, ConversionContext& {'ctx' if uses_ctx else ''}) {{")
            lines += ["  " + s for s in body_native]
            lines += ["}", ""]
            if self.draws_hooks():
                draws = self.hook_draws(self.r)
                lines.append(f"void {M}::DrawHooks({N}& {'n' if draws else ''}) {{")
                lines += ["  " + s for s in draws]
                lines += ["}", ""]
        if p.list:
            # A list-only record converts each element in place of a record conversion of its own.
            by = "ElementList" if p.list_only else "RecordList"
            if p.to_fe:
                lines += [f"fe::Ref<fe::List<fe::Ref<{T}>>> {M}::ListToFrontEnd(const NqList<{N}>& native) {{",
                          f"  return Rules::{by}ToFrontEnd<{N}>(native);", "}", ""]
            if p.to_native:
                lines += [f"NqList<{N}>* {M}::ListToNative(fe::Object* object, ConversionContext& ctx, "
                          "const Rules::FieldName* field) {",
                          f"  return Rules::{by}ToNative<{N}>(object, ctx, field);", "}", ""]
        return lines

    def create_args(self):
        """A record with native argument constructors is built by the first,
        with each argument's native default."""
        if not self.p.native_ctors:
            return ""
        args = []
        for f, _ in self.p.native_ctors[0].params:
            init = member_init(f)
            args.append(init if init != "{}" else f"{f.kind_impl.native_type()}{{}}")
        return ", ".join(args)

    def to_native_definition(self, M):
        p, N, T = self.p, self.N, self.T
        lines = [f"{N}* {M}::ToNative(fe::Object* object, ConversionContext& ctx) {{"]
        if "to-native" in p.hooks:
            lines += [f"  return Hooks::{p.hooks['to-native']}(object, ctx);", "}", ""]
            return lines
        if p.typed:
            test = "fe::Is" if p.typed == "derived" else "fe::IsExactly"
            lines += [f"  if (object != nullptr && !{test}<{T}>(object))", "    return nullptr;",
                      f"  return ToNativeTyped(static_cast<{T}*>(object), ctx);", "}", ""]
            lines.append(f"{N}* {M}::ToNativeTyped({T}* twin, ConversionContext& ctx) {{")
            if p.typed == "exact":
                # Also when called with the twin class itself: a derived object gives none.
                lines += [f"  if (twin != nullptr && !fe::IsExactly<{T}>(twin))", "    return nullptr;"]
            lines += ["  " + g for g in self.tree_guard("twin")]
            lines += [f"  ConversionEntry<{N}> entry(ctx);", f"  auto& n = entry.Create({self.create_args()});",
                      "  if (twin == nullptr) {"]
            base = self.converted_base()
            if base is not None:
                lines.append("    // The base part is written as from a default twin, then the first own field fails.")
                lines.append(f"    Consts::{base.name} defaults;")
                lines += ["    " + s for s in self.base_call_to_native(base, "defaults", "n")]
            if self.own_native_fields():
                lines.append("    Rules::ThrowAbsent();")
            else:
                lines.append("    return entry.Commit();")
            lines += ["  }", "  FieldsToNative(*twin, n, ctx);", "  return entry.Commit();", "}", ""]
            return lines
        lines.append("  if (object == nullptr) {")
        if p.absent_default:
            lines += ["    // An absent twin stands for the default record.", f"    ConversionEntry<{N}> entry(ctx);",
                      "    entry.Create();", "    return entry.Commit();"]
        else:
            lines.append("    Rules::ThrowAbsent();")
        lines.append("  }")
        lines += [f"  if (!fe::IsExactly<{T}>(object))", "    return nullptr;"]
        lines += ["  " + g for g in self.tree_guard("object")]
        lines += [f"  ConversionEntry<{N}> entry(ctx);", f"  auto& n = entry.Create({self.create_args()});",
                  f"  FieldsToNative(static_cast<{T}&>(*object), n, ctx);", "  return entry.Commit();", "}", ""]
        return lines


class MarshalKey:
    def __init__(self, schema, k):
        self.k = k
        self.schema = schema

    def declaration(self):
        k = self.k
        return [f"template <> struct Marshal<::{k.name}> {{", f"  using Native = ::{k.name};",
                f"  using Twin = Consts::{k.name};",
                f"  static fe::Ref<Consts::{k.name}> ToFrontEnd(const ::KyCGuiElementKeyBase& native);",
                "  // " + ("An absent object fails; one of another class gives none."
                           if k.absent == "fail" else "An absent object or one of another class gives 0, 0, \"\"."),
                f"  static ::{k.name}* ToNative(fe::Object* object, ConversionContext& ctx);", "};"]

    def definitions(self):
        k = self.k
        tw = f"Consts::{k.name}"
        lines = [f"fe::Ref<{tw}> Marshal<::{k.name}>::ToFrontEnd(const ::KyCGuiElementKeyBase& n) {{",
                 f"  return fe::New<{tw}>(static_cast<Consts::{k.target}>(n.m_iTarget),",
                 f"                       static_cast<Consts::{k.kind}>(n.m_iTargetKind), "
                 "Rules::TextToFrontEnd(n.m_sTargetID));", "}", "",
                 f"::{k.name}* Marshal<::{k.name}>::ToNative(fe::Object* object, ConversionContext& ctx) {{"]
        if k.absent == "fail":
            lines += ["  if (object == nullptr)", "    Rules::ThrowAbsent();",
                      f"  if (!fe::IsExactly<{tw}>(object))", "    return nullptr;"]
        else:
            lines += [f"  if (!fe::IsExactly<{tw}>(object)) {{", f"    ConversionEntry<::{k.name}> entry(ctx);",
                      "    entry.Create();", "    return entry.Commit();", "  }"]
        lines += [f"  const auto& t = static_cast<const {tw}&>(*object);",
                  f"  ConversionEntry<::{k.name}> entry(ctx);", "  CString id;",
                  "  Rules::TextToNative(t.GetTargetID(), id, ctx);",
                  f"  entry.Create(static_cast<::{k.target}>(t.GetTargetInt()), "
                  f"static_cast<::{k.kind}>(t.GetTargetKindInt()), id);",
                  "  return entry.Commit();", "}", ""]
        return lines


def emit(schema, schema_file):
    records = [r for r in ordered_records(schema_file) if r.policy.has_native]
    if not has_marshal(schema_file):
        return {}
    source = f"schema/{schema_file.path}"
    h = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    includes = {'"marshal/Marshal.h"', f'"{output.native_header(schema_file.area)}"',
                f'"{output.twin_header(schema_file.area)}"'}
    for dep in dep_files(schema_file, kinds=(Record, Key)):
        if has_marshal(dep):
            includes.add(f'"{output.marshal_header(dep.area)}"')
    h += [f"#include {i}" for i in sorted(includes)]
    h += ["", "namespace KyCommonAPI {", ""]
    for k in schema_file.keys:
        h += MarshalKey(schema, k).declaration()
        h.append("")
    hooks = []
    for r in records:
        m = MarshalRecord(schema, r)
        if r.policy.itemstate:
            h += m.itemstate_declarations()
            h.append("")
        elif r.policy.to_fe or r.policy.to_native:
            h += m.declaration()
            h.append("")
        hooks += m.hook_declarations()
    if hooks:
        h.append("// Conversions written by hand (src/marshal), for the true one-offs.")
        h.append("namespace Hooks {")
        h += hooks
        h.append("} // namespace Hooks")
        h.append("")
    h.append("} // namespace KyCommonAPI")
    cpp = [output.header_line(source).rstrip("\n"), f'#include "{output.marshal_header(schema_file.area)}"',
           '#include "marshal/MarshalRules.h"']
    if any(MarshalRecord(schema, r).draws_hooks() for r in records if not r.policy.itemstate):
        cpp.append('#include "model/native/KyNativeHooks.h"')
    cpp += ["", "namespace KyCommonAPI {", ""]
    for k in schema_file.keys:
        cpp += MarshalKey(schema, k).definitions()
    for r in records:
        m = MarshalRecord(schema, r)
        if r.policy.itemstate:
            cpp += m.itemstate_definitions()
        elif r.policy.to_fe or r.policy.to_native:
            cpp += m.definitions()
    cpp.append("} // namespace KyCommonAPI")
    return {
        output.marshal_header(schema_file.area): "\n".join(h).rstrip("\n") + "\n",
        output.marshal_source(schema_file.area): "\n".join(cpp).rstrip("\n") + "\n",
    }
