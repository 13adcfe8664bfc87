"""The native run-time messages of the message table (target KyPlatform).

For each line: the payload class of its sibling library, the message class
and its callback class. The shared parts (RTTI, equality by exact class,
copies for the run time, payload storage) are the templates of
platform/runtime; a generated class adds only its names and constructors.
"""

from . import output
from .cpp import wide_literal
from .kinds import ListKind, RawKind, StringKind, TristateKind
from .messages import ROUTES, field_value
from .model import Enum, Key, Record

# Headers of the native types that a raw value may name.
RAW_HEADERS = {"CRect": "native/CRect.h"}




def choice(m):
    return f"KyERuntimeChoice::{ROUTES[m.route]}"


def zero(v):
    return f"{v.ctype()}{{}}"


def params(values):
    return ", ".join(f"{v.param_type()} {v.name}" for v in values)


def explicit(values):
    return "explicit " if len(values) == 1 else ""


class MessageEmitter:
    def __init__(self, schema, m):
        self.schema = schema
        self.m = m
        # Constructor bodies, written into the source file: a constructor
        # copies the record and builds the virtual tables of the templates,
        # which is work for one file of the library rather than for every file
        # that includes the header.
        self.definitions = []

    def ctor(self, lines, cls, name, parameters, rest, explicit=""):
        """Declares a constructor of cls in lines and keeps its definition."""
        prefix = "explicit " if explicit is True else explicit
        lines.append(f"  {prefix}{name}({parameters});")
        self.definitions.append(f"{cls}::{name}({parameters}){rest}")

    # --- the payload --------------------------------------------------------
    def payload_base(self):
        m = self.m
        if m.shell:
            base = "KyCValuePayloadT<>"
        elif m.record is not None:
            template = "KyCAnswerPayloadT" if m.answer else "KyCRecordPayloadT"
            base = f"{template}<{m.record.name}>"
        else:
            base = f"KyCValuePayloadT<{', '.join(v.ctype() for v in m.values)}>"
        return f"KyCSharedPayloadT<{base}>" if m.shared else base

    def payload_init_name(self):
        """The base's name as a member initialiser spells it."""
        base = self.payload_base()
        return base[: base.index("<")]

    def payload(self):
        m, p = self.m, self.m.payload
        lines = [f"// The payload of {m.name}, from {m.library}."]
        lines.append(f"class {p} : public {self.payload_base()} {{")
        lines.append("public:")
        lines.append(f"  {p}() = default;")
        init = self.payload_init_name()
        if not m.shell and m.record is not None:
            r = m.record.name
            # The base's explicit constructor from the record, inherited: it is
            # defined only where a file uses it.
            lines.append(f"  using {init}::{init};")
            for ctor in m.payload_ctors:
                values = [field_value(self.schema, m.record, n, m.loc) for n in ctor]
                body = " ".join(f"m_Data.{v.name} = {v.name};" for v in values)
                self.ctor(lines, p, p, params(values), f" {{ {body} }}", explicit(values))
            for getter, _ in m.getters:
                if m.answer:
                    lines.append(f"  {r}* {getter}() const {{ return GetData(); }}")
                else:
                    lines.append(f"  const {r}& {getter}() const {{ return m_Data; }}")
        elif not m.shell:
            args = ", ".join(v.name for v in m.values)
            self.ctor(lines, p, p, params(m.values), f" : {init}({args}) {{}}", explicit(m.values))
            for getter, of in m.getters:
                v = m.value(of)
                index = m.values.index(v)
                result = v.param_type()
                lines.append(f"  {result} {getter}() const {{ return std::get<{index}>(GetValues()); }}")
        lines.append("};")
        return lines

    # --- the message --------------------------------------------------------
    def held_type(self):
        m = self.m
        if m.payload is not None:
            return m.payload
        if m.shell or (m.record is None and not m.values):
            return None
        if m.record is not None:
            return m.record.name
        return f"std::tuple<{', '.join(v.ctype() for v in m.values)}>"

    def message_base(self):
        m = self.m
        held = self.held_type()
        if held is None:
            return "KyCRTMessageT", f"KyCRTMessageT<{m.name}, {choice(m)}>"
        template = "KyCRTSharedPayloadMessageT" if m.shared else "KyCRTPayloadMessageT"
        return template, f"{template}<{m.name}, {held}, {choice(m)}>"

    def message(self):
        m = self.m
        init, base = self.message_base()
        held = self.held_type()
        lines = []
        if m.shell:
            lines.append(f"// Waits for {', '.join(m.pending)}: no data yet.")
        lines.append(f"class {m.name} : public {base} {{")
        lines.append("public:")
        lines.append(f"  static constexpr NqRTTI RTTI{{{wide_literal(m.name)}}};")
        lines.append("")
        lines.append(f"  {m.name}() = default;")
        name = m.name
        if held is not None:
            # The base's explicit constructor from the held payload, inherited.
            lines.append(f"  using {init}::{init};")
        if not m.shell:
            if m.payload is not None and m.record_ctor:
                self.ctor(lines, name, name, f"const {m.record.name}& rData", f" : {init}({m.payload}(rData)) {{}}",
                          explicit=True)
            for ctor in m.value_ctors:
                values = [m.value(n) for n in ctor]
                args = ", ".join(v.name if v.name in ctor else zero(v) for v in m.values)
                built = f"{m.payload}({args})" if m.payload is not None else f"{held}({args})"
                self.ctor(lines, name, name, params(values), f" : {init}({built}) {{}}", explicit(values))
        lines.append(f"  {m.name}(const {m.name}&) = default;")
        lines.append(f"  {m.name}& operator=(const {m.name}&) = default;")
        lines.append(f"  ~{m.name}() override;")
        if held is None:
            lines.append("")
            lines.append("  // No data: two messages of this class are always alike.")
            lines.append(f"  bool IsEqualTo(const {m.name}&) const {{ return true; }}")
        lines.append("};")
        return lines

    def callback(self):
        m = self.m
        if m.callback is None:
            fn = f"void (*)({m.name}&)"
        else:
            fn = f"void (*)({', '.join(v.param_type() for v in m.callback)})"
        return [
            f"class {m.callback_name} : public KyCRTCallbackT<{fn}> {{",
            "public:",
            f"  static constexpr NqRTTI RTTI{{{wide_literal(m.callback_name)}}};",
            "",
            "  using KyCRTCallbackT::KyCRTCallbackT;",
            "};",
        ]

    def declaration(self):
        lines = []
        if self.m.payload is not None:
            lines += self.payload() + [""]
        return lines + self.message() + [""] + self.callback()

    # --- what the declaration needs ----------------------------------------
    def kinds(self):
        m = self.m
        out = [v.kind for v in m.values + (m.callback or []) if v.kind is not None]
        return out

    def includes(self):
        m = self.m
        inc = {'"base/NqRTTI.h"', '"runtime/KyCRTCallbackT.h"', '"runtime/KyCRTMessageT.h"'}
        if m.shared:
            inc |= {'"runtime/KyCSharedPayloadT.h"', '"runtime/KyCRTSharedPayloadMessageT.h"'}
        if m.payload is not None:
            if m.record is not None and not m.shell:
                inc.add('"runtime/KyCRecordPayloadT.h"')
            else:
                inc |= {'"runtime/KyCValuePayloadT.h"', "<tuple>"}
        elif m.values:
            inc.add("<tuple>")
        if m.record is not None:
            inc.add(f'"{output.native_header(m.record.file.area)}"')
        for k in self.kinds():
            inc |= kind_includes(k)
        return inc


def kind_includes(k):
    inc = set()
    if isinstance(k, StringKind):
        inc.add('"native/CString.h"')
    elif isinstance(k, TristateKind):
        inc.add('"model/native/KyCTristate.h"')
    elif isinstance(k, RawKind):
        header = RAW_HEADERS.get(k.native_type())
        if header is None:
            raise k.loc.error(f"raw:{k.native_type()} names a type the messages cannot include "
                              f"(one of {', '.join(sorted(RAW_HEADERS))})")
        inc.add(f'"{header}"')
    elif isinstance(k, ListKind):
        inc.add('"base/NqList.h"')
        inc |= kind_includes(k.element)
    for d in k.native_deps():
        if isinstance(d, (Enum, Record)):
            inc.add(f'"{output.native_header(d.file.area)}"')
        elif isinstance(d, Key):
            inc.add(f'"model/native/{d.name}.h"')
    return inc


def has_messages(schema_file):
    return bool(schema_file.messages)


def emit(schema, schema_file):
    """{relative path: text} of the messages of one file."""
    if not schema_file.messages:
        return {}
    source = f"schema/{schema_file.path}"
    emitters = [MessageEmitter(schema, m) for m in schema_file.messages]
    includes = set()
    for e in emitters:
        includes |= e.includes()
    h = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    h += [f"#include {i}" for i in sorted(i for i in includes if i.startswith("<"))]
    h += [f"#include {i}" for i in sorted(i for i in includes if i.startswith('"'))]
    for e in emitters:
        h.append("")
        h += e.declaration()
    cpp = [output.header_line(source).rstrip("\n"), f'#include "{output.runtime_header(schema_file.area)}"', "",
           "// The destructors anchor each message's virtual table in this file."]
    cpp += [f"{m.name}::~{m.name}() = default;" for m in schema_file.messages]
    cpp += ["", "// Constructors."]
    for e in emitters:
        cpp += e.definitions
    return {
        output.runtime_header(schema_file.area): "\n".join(h) + "\n",
        output.runtime_source(schema_file.area): "\n".join(cpp) + "\n",
    }
