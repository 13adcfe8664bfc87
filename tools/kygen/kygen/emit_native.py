"""The native side: enums and records of the global namespace (target KyNative)."""

from . import output
from .cpp import narrow_literal
from .emit_enums import native_enum
from .kinds import ListKind, StringKind, hook_name
from .order import dep_files, ordered_records, used_keys


def native_fields(schema, r):
    return [f for f in r.fields if schema.on_native(r, f)]


def member_init(f):
    """The initialiser of a member in the default constructor."""
    hook = hook_name(f.native)
    if hook:
        return f"KyNativeHooks::{hook}()"
    init = f.kind_impl.native_init(f.native, f.loc)
    return init if init is not None else "{}"


def hooks_of(schema, r):
    out = []
    for f in native_fields(schema, r):
        hook = hook_name(f.native)
        if hook:
            out.append((f.kind_impl.hook_type(), hook))
    return out


class NativeRecord:
    """Writes one native struct and its constructors."""

    def __init__(self, schema, r):
        self.schema = schema
        self.r = r
        self.p = r.policy
        self.fields = native_fields(schema, r)

    def declaration(self):
        r, p = self.r, self.p
        base = f" : public {r.base.name}" if r.base is not None else ""
        lines = [f"struct {r.name}{base} {{"]
        zero = p.build == "zero"
        for f in self.fields:
            ctype = f.kind_impl.native_type().lstrip(":")
            if f.kind.name == "raw":
                name, dims = split_array(ctype)
                lines.append(f"  {name} {f.name}{dims}{{}};")
            elif zero:
                # No constructor of its own: the defaults are the members' initialisers.
                init = member_init(f)
                lines.append(f"  {ctype} {f.name}{{{'' if init == '{}' else init}}};")
            else:
                lines.append(f"  {ctype} {f.name};")
        lines.append("")
        if zero:
            lines.append(f"  {r.name}() = default;")
        else:
            lines.append(f"  {r.name}();")
        if self.p.init_ctor & {"native", "base-only"}:
            lines.append(f"  explicit {r.name}(bool initWithDefaults);")
        for o in p.native_ctors:
            explicit = "explicit " if len(o.params) == 1 else ""
            lines.append(f"  {explicit}{r.name}({self.ctor_params(o)});")
        lines.append(f"  {r.name}(const {r.name}&) = default;")
        lines.append(f"  {r.name}& operator=(const {r.name}&) = default;")
        if p.move_lists:
            lines.append("  // Moves the lists only; every other member is copied.")
            lines.append(f"  {r.name}& operator=({r.name}&& other);")
        lines.append(f"  ~{r.name}() = default;")
        # Member-wise, base first: the native messages compare their records.
        lines.append(f"  bool operator==(const {r.name}&) const = default;")
        for m in p.native_methods:
            lines.append(f"  {m};")
        lines.append("};")
        lines.append(f"template <> struct NqTypeName<{r.name}> {{")
        lines.append(f"  static constexpr std::string_view text = {narrow_literal('struct ' + r.name)};")
        lines.append("};")
        return lines

    def definitions(self):
        r, p = self.r, self.p
        lines = []
        if p.build != "zero":
            lines += self.constructor(None)
        if p.init_ctor & {"native", "base-only"}:
            lines += self.constructor("initWithDefaults")
        for o in p.native_ctors:
            lines += self.constructor(None, o)
        if p.move_lists:
            lines.append(f"{r.name}& {r.name}::operator=({r.name}&& other) {{")
            if r.base is not None:
                lines.append(f"  {r.base.name}::operator=(other);")
            for f in self.fields:
                if isinstance(f.kind_impl, ListKind):
                    lines.append(f"  {f.name} = std::move(other.{f.name});")
                elif f.kind.name == "raw":
                    lines.append(f"  std::memcpy(&{f.name}, &other.{f.name}, sizeof {f.name});")
                else:
                    lines.append(f"  {f.name} = other.{f.name};")
            lines.append("  return *this;")
            lines.append("}")
            lines.append("")
        return lines

    def ctor_params(self, o):
        return ", ".join(f"{param_type(f)} {name}" for f, name in o.params)

    def constructor(self, flag, args=None):
        """The default constructor, the (bool initWithDefaults) one, or one
        that stores its arguments (args: a native-ctor option)."""
        r, p = self.r, self.p
        given = {f.name: name for f, name in args.params} if args is not None else {}
        inits = []
        if r.base is not None:
            if flag and "native" in p.init_ctor | {"base-only"} and "native" in r.base.policy.init_ctor:
                inits.append(f"{r.base.name}({flag})")
            elif r.base_build == "nodefaults":
                inits.append(f"{r.base.name}(false)")
            else:
                inits.append(f"{r.base.name}()")
        body = []
        if flag is None:
            # Base members this record's default constructor sets after the base's.
            for f, token in p.base_inits:
                body.append(f"{f.name} = {f.kind_impl.native_init(token, f.loc)};")
        own_follow_flag = flag and "base-only" not in p.init_ctor
        for f in self.fields:
            if f.kind.name == "raw":
                continue
            init = member_init(f) if f.name not in given else given[f.name]
            if own_follow_flag:
                init = f"{flag} ? {f.kind_impl.native_type()}({init}) : {f.kind_impl.native_type()}()" \
                    if init != "{}" else "{}"
            inits.append(f"{f.name}({init})" if init != "{}" else f"{f.name}{{}}")
            for stmt in f.kind_impl.native_body(f.name, f.native, f.loc):
                if own_follow_flag:
                    body.append(f"if ({flag})")
                    body.append(f"  {stmt}")
                else:
                    body.append(stmt)
        if args is not None:
            sig = f"{r.name}::{r.name}({self.ctor_params(args)})"
        elif flag:
            sig = f"{r.name}::{r.name}(bool {flag})"
        else:
            sig = f"{r.name}::{r.name}()"
        lines = [sig]
        if inits:
            lines.append("    : " + ",\n      ".join(inits) + " {")
        else:
            lines[-1] += " {"
        lines += ["  " + b for b in body]
        lines.append("}")
        lines.append("")
        return lines


def param_type(f):
    """Texts by reference, every other value by value."""
    ctype = f.kind_impl.native_type()
    return f"const {ctype}&" if isinstance(f.kind_impl, StringKind) else ctype


def split_array(ctype):
    if "[" in ctype:
        i = ctype.index("[")
        return ctype[:i], ctype[i:]
    return ctype, ""


def uses_ignore(schema, schema_file):
    for r in schema_file.records:
        for f in native_fields(schema, r):
            if isinstance(f.kind_impl, StringKind) and f.kind_impl.uses_ignore(f.native):
                return True
    return False


def emit(schema, schema_file):
    """Returns {relative output path: text} for the native side of one file."""
    records = [r for r in ordered_records(schema_file) if r.policy.has_native]
    source = f"schema/{schema_file.path}"
    h = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    includes = ["<cstdint>", "<string_view>", '"base/NqTypeName.h"']
    if records:
        includes += ["<cstring>", "<limits>", "<bit>", "<utility>", '"native/CString.h"', '"base/NqList.h"',
                     '"model/native/KyCTristate.h"']
        if uses_ignore(schema, schema_file):
            includes.append('"model/native/KySStringTemplates.h"')
    for k in used_keys(schema_file) + schema_file.keys:
        includes.append(f'"model/native/{k.name}.h"')
    for dep in dep_files(schema_file):
        includes.append(f'"{output.native_header(dep.area)}"')
    system = sorted(i for i in set(includes) if i.startswith("<"))
    local = sorted(i for i in set(includes) if i.startswith('"'))
    h += [f"#include {i}" for i in system + local]
    h.append("")
    for e in schema_file.enums:
        h += native_enum(e)
        h.append("")
    hooks = sorted({hk for r in records for hk in hooks_of(schema, r)}, key=lambda x: x[1])
    if hooks:
        h.append("// Default values that the native constructors take from the run time;")
        h.append("// defined by hand next to the rule they depart from.")
        h.append("namespace KyNativeHooks {")
        for ctype, name in hooks:
            h.append(f"{ctype.lstrip(':')} {name}();")
        h.append("} // namespace KyNativeHooks")
        h.append("")
    for r in records:
        h += NativeRecord(schema, r).declaration()
        h.append("")
    cpp = [output.header_line(source).rstrip("\n"), f'#include "{output.native_header(schema_file.area)}"', ""]
    for r in records:
        cpp += NativeRecord(schema, r).definitions()
    out = {output.native_header(schema_file.area): "\n".join(h).rstrip("\n") + "\n"}
    if records:
        out[output.native_source(schema_file.area)] = "\n".join(cpp).rstrip("\n") + "\n"
    return out
