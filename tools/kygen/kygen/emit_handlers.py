"""The handlers of the handler table (target KyCommonAPI).

For each written row: the handler class on KyCAPIMessageHandlerT (which
holds the common registration and delivery), the function that turns a
delivered message into the subscribers' record, the builder of the held
message from a record, the type information, and for the answer shape the
static Confirm.
"""

from . import output
from .kinds import ListKind, RecordKind, StringKind, value_to_native

NAMESPACE = "KyCommonAPI"




def written(schema_file):
    return [h for h in schema_file.handlers if not h.skip]


class HandlerEmitter:
    def __init__(self, schema, h):
        self.schema = schema
        self.h = h
        self.T = f"Consts::{h.record.name}"
        self.N = f"::{h.record.name}"
        self.M = f"::{h.message.name}"

    @property
    def record_of(self):
        return f"RecordOf{self.h.message.name}"

    def data_of(self, message):
        """The expression that reaches the record inside a message: through
        the payload's own record getter where it names one."""
        m = self.h.message
        access = "->" if m.shared else "."
        getter = next((g for g, v in m.getters if v is None), "GetData")
        return f"{message}.GetMsg(){access}{getter}()"

    def base(self):
        h = self.h
        return (f"KyCAPIMessageHandlerT<{self.T}, {self.M}, {self.M}Callback, &HandlerRecords::{self.record_of}, "
                f"{h.choice}>")

    # --- header -------------------------------------------------------------
    def record_of_declaration(self):
        return [f"fe::Ref<{self.T}> {self.record_of}(const {self.M}& rMessage);"]

    def declaration(self):
        h = self.h
        lines = [f"class {h.name} : public {self.base()} {{", "public:", "  FE_DECLARE_TYPE()", "",
                 f"  {h.name}() = default;",
                 "  // Fails, and leaves no handler, when the record gives no native record",
                 "  // (an absent record, or one of a class derived from the record's).",
                 f"  explicit {h.name}(const fe::Ref<{self.T}>& sData);"]
        if h.shape == "answer":
            what = ("the whole record" if h.confirm == "record"
                    else " and ".join(h.confirm) + " only")
            lines += ["",
                      f"  // Writes the answer of rData ({what}) into the native record at",
                      "  // ptrData, the address that the delivery set in the record. A zero",
                      "  // address writes nothing and answers true."]
            if h.confirm == "record":
                lines.append("  // A record of a derived class writes nothing and answers false.")
            lines.append(f"  static bool Confirm(const fe::Ref<{self.T}>& rData, intptr_t ptrData);")
        lines += self.proxy_declaration()
        lines.append("};")
        return lines

    def proxy_declaration(self):
        """A delivery that departs from the common one."""
        h = self.h
        if h.idle is None and h.held is None:
            return []
        lines = ["", "protected:"]
        if h.idle is not None:
            lines.append("  // Without subscribers a delivery does nothing, not even the copy.")
        if h.held is not None:
            lines.append("  // The held message keeps what the constructor built: no delivery copies into it.")
        lines.append(f"  void proxy({self.M}& rMessage) override;")
        return lines

    def proxy_definition(self):
        h = self.h
        if h.idle is None and h.held is None:
            return []
        lines = [f"void {h.name}::proxy({self.M}& rMessage) {{"]
        if h.idle is not None:
            lines += ["  if (!HasSubscribers())", "    return;"]
        copy = ", false" if h.held is not None else ""
        lines += [f"  DeliverMessage(rMessage, &HandlerRecords::{self.record_of}{copy});", "}", ""]
        return lines

    # --- source -------------------------------------------------------------
    def to_native(self, twin):
        if self.h.record.policy.typed:
            return f"Marshal<{self.N}>::ToNativeTyped({twin}.get(), ctx)"
        return f"ToNative<{self.N}>({twin}, ctx)"

    def record_of_definition(self):
        h = self.h
        lines = [f"fe::Ref<{self.T}> {self.record_of}(const {self.M}& rMessage) {{"]
        if h.shape == "answer":
            f = h.address_field
            lines += [f"  // The address of the record that the run time reads back, not of the held copy.",
                      f"  {self.N}* pData = {self.data_of('rMessage')};",
                      "  auto twin = ToFrontEnd(*pData);",
                      f"  twin->{f.name} = reinterpret_cast<intptr_t>(pData);",
                      "  return twin;"]
        else:
            lines.append(f"  return ToFrontEnd({self.data_of('rMessage')});")
        lines += ["}", ""]
        return lines

    def builder(self):
        h = self.h
        m = h.message
        lines = [f"std::unique_ptr<{self.M}> Build{h.name}(const fe::Ref<{self.T}>& sData) {{",
                 "  ConversionContext ctx;",
                 f"  auto* pData = {self.to_native('sData')};",
                 "  if (pData == nullptr)",
                 f"    throw fe::ArgumentException(fe::String(L\"The record is not exactly a {h.record.name}.\"), "
                 "fe::String(L\"sData\"));"]
        if h.built_from == "record-payload":
            # The payload goes before the context, with every native object that the conversion made.
            lines += [f"  const ::{m.payload} payload(*pData);", f"  return std::make_unique<{self.M}>(payload);"]
        else:
            lines.append(f"  return std::make_unique<{self.M}>(*pData);")
        lines += ["}", ""]
        return lines

    def definitions(self):
        h = self.h
        lines = [f"const fe::Type& {h.name}::TypeOf() {{",
                 f"  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L\"{NAMESPACE}\", "
                 f"L\"{h.name}\")",
                 f"      .Base<KyCAPIMessageHandler<{self.T}>>()",
                 f"      .Constructor<{h.name}>()",
                 f"      .Constructor<{h.name}, fe::Ref<{self.T}>>()",
                 "      .Build();", "  return type;", "}", "",
                 f"{h.name}::{h.name}(const fe::Ref<{self.T}>& sData) : KyCAPIMessageHandlerT(Build{h.name}(sData)) {{}}",
                 ""]
        if h.shape == "answer":
            lines += self.confirm()
        lines += self.proxy_definition()
        return lines

    def confirm(self):
        h = self.h
        lines = [f"bool {h.name}::Confirm(const fe::Ref<{self.T}>& rData, intptr_t ptrData) {{",
                 "  if (ptrData == 0)", "    return true;"]
        if h.confirm == "record":
            lines += ["  ConversionContext ctx;",
                      f"  const auto* pAnswer = {self.to_native('rData')};",
                      "  if (pAnswer == nullptr)", "    return false;",
                      f"  *reinterpret_cast<{self.N}*>(ptrData) = *pAnswer;",
                      "  return true;", "}", ""]
            return lines
        lines += ["  if (rData == nullptr)", "    Rules::ThrowAbsent();",
                  "  // A record of a derived class is no answer: nothing is written.",
                  f"  if (!fe::IsExactly<{self.T}>(rData))", "    return false;",
                  f"  const {self.T}& t = *rData;",
                  f"  {self.N}& n = *reinterpret_cast<{self.N}*>(ptrData);",
                  "  ConversionContext ctx;",
                  "  // Field by field in this order: a failing field leaves the ones before it written."]
        for f in h.confirm_fields:
            k = f.kind_impl
            if isinstance(k, ListKind):
                # Converted also when absent: a list of records fails there.
                lines.append(f"  n.{f.name} = *{k.element.list_to_native(f't.{f.name}.get()')};")
            else:
                lines += ["  " + s for s in k.to_native(f"t.{f.name}", f"n.{f.name}", h.record, f)]
        lines += ["  return true;", "}", ""]
        return lines

    def includes(self):
        h = self.h
        inc = {'"bridge/KyCAPIMessageHandlerT.h"', f'"{output.runtime_header(h.message.file.area)}"',
               f'"{output.marshal_header(h.record.file.area)}"', "<cstdint>", "<memory>"}
        return inc


def twin_param(kind):
    """A front-end parameter of this kind: texts and references by const reference."""
    t = kind.twin_type()
    return f"const {t}&" if isinstance(kind, (StringKind, ListKind, RecordKind)) or t.startswith("fe::Ref") else t


def bare(param_type):
    """The type information's form of a parameter type."""
    return param_type.replace("const ", "").rstrip("&")


class PostingEmitter(HandlerEmitter):
    """A handler that also posts its record: Post(TData) and Post(object)."""

    def declaration(self):
        lines = super().declaration()[:-1]
        lines += ["",
                  "  using KyCAPIMessageHandlerT::Post;",
                  "  // Converts data and copies the message built from it into the held one (the",
                  "  // same object), then posts it. An absent record is the null-reference error,",
                  "  // one that does not convert the type error; either way nothing is posted and",
                  "  // the held message is unchanged.",
                  f"  virtual void Post(const fe::Ref<{self.T}>& data);",
                  f"  // Post(data) for an object of exactly {self.h.record.name}; anything else",
                  "  // (a derived class, an absent object) is the argument error.",
                  "  void Post(const fe::Ref<fe::Object>& obj) override;",
                  "};"]
        return lines

    def builder(self):
        h = self.h
        return [f"std::unique_ptr<{self.M}> Build{h.name}(const fe::Ref<{self.T}>& sData, ConversionContext& ctx) {{",
                f"  auto* pData = {self.to_native('sData')};",
                "  if (pData == nullptr) {",
                "    if (sData == nullptr)",
                "      Rules::ThrowAbsent();",
                "    throw fe::InvalidCastException();",
                "  }",
                f"  return std::make_unique<{self.M}>(*pData);",
                "}", ""]

    def definitions(self):
        h = self.h
        lines = super().definitions()
        ctor = f"{h.name}::{h.name}(const fe::Ref<{self.T}>& sData)"
        i = next(k for k, line in enumerate(lines) if line.startswith(ctor))
        lines[i] = (f"{ctor}\n    : KyCAPIMessageHandlerT([&] {{\n        ConversionContext ctx;\n"
                    f"        return Build{h.name}(sData, ctx);\n      }}()) {{}}")
        lines += [f"void {h.name}::Post(const fe::Ref<{self.T}>& data) {{",
                  f"  Actions::PostBuilt<{self.M}>(*this, [&](ConversionContext& ctx) {{ return Build{h.name}(data, ctx); }});",
                  "}", "",
                  f"void {h.name}::Post(const fe::Ref<fe::Object>& obj) {{",
                  f"  if (!fe::IsExactly<{self.T}>(obj))",
                  "    Actions::ThrowNotAccepted();",
                  f"  Post(fe::StaticCast<{self.T}>(obj));",
                  "}", ""]
        return lines


class FieldsEmitter(HandlerEmitter):
    """A handler whose record is built field by field, at delivery from the
    native record or the payload's getters, at construction into the
    payload's own constructor."""

    @property
    def from_values(self):
        return self.h.message.data == "values"

    def params(self):
        """The constructor's parameters as (type, name), or None: from the record."""
        if not self.from_values:
            return None
        return [(twin_param(v.kind), v.name) for v in self.h.message.values]

    def declaration(self):
        h = self.h
        lines = [f"class {h.name} : public {self.base()} {{", "public:", "  FE_DECLARE_TYPE()", "",
                 f"  {h.name}() = default;"]
        params = self.params()
        if params is None:
            lines += ["  // Hands the payload the converted fields; an absent record, value record or",
                      "  // list of records fails, and leaves no handler.",
                      f"  explicit {h.name}(const fe::Ref<{self.T}>& sData);"]
        else:
            lines += ["  // Absent texts give empty ones.",
                      f"  {h.name}({', '.join(f'{t} {n}' for t, n in params)});"]
        lines += self.proxy_declaration()
        lines.append("};")
        return lines

    def record_of_definition(self):
        h, r, m = self.h, self.h.record, self.h.message
        lines = [f"fe::Ref<{self.T}> {self.record_of}(const {self.M}& rMessage) {{"]
        if self.from_values:
            access = "->" if m.shared else "."
            lines += ["  const auto& payload = rMessage.GetMsg();", f"  auto twin = fe::New<{self.T}>();"]
            for getter, name in m.getters:
                f = next(g for g in r.fields if g.name == name)
                lines += ["  " + x for x in f.kind_impl.to_fe(f"payload{'.' if access == '.' else '->'}{getter}()",
                                                             f"twin->{name}")]
        else:
            lines += [f"  const {self.N}& n = {self.data_of('rMessage')};", f"  auto twin = fe::New<{self.T}>();"]
            for f in r.fields:
                lines += ["  " + x for x in f.kind_impl.to_fe(f"n.{f.name}", f"twin->{f.name}")]
        lines += ["  return twin;", "}", ""]
        return lines

    def builder(self):
        h, r, m = self.h, self.h.record, self.h.message
        params = self.params()
        if params is None:
            lines = [f"std::unique_ptr<{self.M}> Build{h.name}(const fe::Ref<{self.T}>& sData) {{",
                     "  if (sData == nullptr)", "    Rules::ThrowAbsent();",
                     f"  const {self.T}& t = *sData;", "  ConversionContext ctx;"]
            names = []
            for n in m.payload_ctors[0]:
                f = self.schema.field_of(r, n)
                lines.append(f"  const auto& {n} = {value_to_native(f.kind_impl, f't.{n}', r, f)};")
                names.append(n)
        else:
            lines = [f"std::unique_ptr<{self.M}> Build{h.name}({', '.join(f'{t} {n}' for t, n in params)}) {{",
                     "  ConversionContext ctx;"]
            names = []
            for v in m.values:
                lines.append(f"  const auto {v.name}Native = {value_to_native(v.kind, v.name)};")
                names.append(f"{v.name}Native")
        lines += ["  // The payload lives only until the message is built.",
                  f"  const ::{m.payload} payload({', '.join(names)});",
                  f"  return std::make_unique<{self.M}>(payload);", "}", ""]
        return lines

    def definitions(self):
        h = self.h
        params = self.params()
        if params is None:
            ctor_types, text, args = [f"fe::Ref<{self.T}>"], f"const fe::Ref<{self.T}>& sData", "sData"
        else:
            ctor_types = [bare(t) for t, _ in params]
            text = ", ".join(f"{t} {n}" for t, n in params)
            args = ", ".join(n for _, n in params)
        lines = [f"const fe::Type& {h.name}::TypeOf() {{",
                 f"  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L\"{NAMESPACE}\", "
                 f"L\"{h.name}\")",
                 f"      .Base<KyCAPIMessageHandler<{self.T}>>()",
                 f"      .Constructor<{h.name}>()",
                 f"      .Constructor<{h.name}, {', '.join(ctor_types)}>()",
                 "      .Build();", "  return type;", "}", "",
                 f"{h.name}::{h.name}({text}) : KyCAPIMessageHandlerT(Build{h.name}({args})) {{}}", ""]
        lines += self.proxy_definition()
        return lines


class EnableEmitter(HandlerEmitter):
    """An enable-window or subsystem handler: built and posted from plain
    values. Through the payload (built from record fields) it is delivered as
    a message; without one the run time calls back with plain values, and the
    record is built from them."""

    @property
    def by_values(self):
        return self.h.built_from == "values"

    def base(self):
        h = self.h
        if not self.by_values:
            return super().base()
        return f"KyCAPIValueHandlerT<{self.T}, {self.M}, {self.M}Callback, {h.choice}>"

    @property
    def base_name(self):
        return "KyCAPIValueHandlerT" if self.by_values else "KyCAPIMessageHandlerT"

    def forms(self):
        """Each constructor with values as (parameters [(type, name)], native-argument builder lines)."""
        h, m, r = self.h, self.h.message, self.h.record
        out = []
        if self.by_values:
            for ctor in m.value_ctors:
                values = [m.value(n) for n in ctor]
                out.append([(twin_param(v.kind), v.name, v.kind) for v in values])
        else:
            for ctor in m.payload_ctors:
                fields = [self.schema.field_of(r, n) for n in ctor]
                out.append([(h.param[f.name] if f.name in (h.param or {}) else twin_param(f.kind_impl), f.name,
                             f.kind_impl) for f in fields])
        return out

    def post_forms(self):
        """The forms Post takes: through the payload every form, the fuller first;
        else the forms of values the run time itself delivers."""
        forms = list(enumerate(self.forms()))
        if not self.by_values:
            return sorted(forms, key=lambda f: -len(f[1]))
        delivered = {v.name for v in self.h.message.callback}
        return [(i, f) for i, f in forms if all(n in delivered for _, n, _ in f)]

    def element(self):
        """(getter expression on the held message, element twin type) or None."""
        h, m, r = self.h, self.h.message, self.h.record
        if self.by_values:
            getter = next(g for g, v in m.getters if v == "eElement")
            kind = m.value("eElement").kind
            access = "->" if m.shared else "."
            return f"HeldForReading().GetMsg(){access}{getter}()", kind.twin_type()
        f = self.schema.field_of(r, "eElement")
        if f is None:
            return None
        return f"{self.data_of('HeldForReading()')}.eElement", f.kind_impl.twin_type()

    def builder_name(self, index):
        suffix = str(index + 1) if len(self.forms()) > 1 else ""
        return f"Build{self.h.name}{suffix}"

    @staticmethod
    def text(form):
        return ", ".join(f"{t} {n}" for t, n, _ in form)

    def record_of_declaration(self):
        return [] if self.by_values else super().record_of_declaration()

    def record_of_definition(self):
        return [] if self.by_values else super().record_of_definition()

    def declaration(self):
        h = self.h
        lines = [f"class {h.name} : public {self.base()} {{", "public:", "  FE_DECLARE_TYPE()", "",
                 f"  {h.name}() = default;"]
        for form in self.forms():
            explicit = "explicit " if len(form) == 1 else ""
            lines.append(f"  {explicit}{h.name}({self.text(form)});")
        lines += ["", f"  using {self.base_name}::Post;",
                  "  // Builds a message from the values, copies it into the held one (the same",
                  "  // object) and posts it. A disposed handler: \"Post not implemented !\"."]
        post_forms = self.post_forms()
        for _, form in post_forms:
            lines.append(f"  virtual void Post({self.text(form)});")
        if self.by_values:
            (_, form), = post_forms
            lines += ["  // Post(value) for a value of exactly the element's enumeration; anything else",
                      "  // (a plain integer of the same value included) is the argument error.",
                      "  void Post(const fe::Ref<fe::Object>& obj) override;"]
        element = self.element()
        if element is not None:
            what = ("the constructor or the last Post gave, never one delivered" if self.by_values
                    else "of the held message")
            lines += ["", f"  // The element {what};", "  // a disposed handler has none.",
                      f"  {element[1]} GetElement() const;"]
        if self.by_values:
            params = ", ".join(f"{v.kind.native_type()} {v.name}" for v in h.message.callback)
            lines += ["", "protected:", "  // A new record from the delivered values; the held message is not touched.",
                      f"  void proxy({params}) override;"]
        else:
            lines += self.proxy_declaration()
        lines.append("};")
        return lines

    def builder(self):
        h, m = self.h, self.h.message
        lines = []
        for i, form in enumerate(self.forms()):
            params = self.text(form)
            lines.append(f"std::unique_ptr<{self.M}> {self.builder_name(i)}({params}, ConversionContext& ctx) {{")
            args = ", ".join(value_to_native(k, n) for _, n, k in form)
            if not any(isinstance(k, StringKind) for _, _, k in form):
                lines.append("  (void)ctx;")
            if self.by_values:
                lines.append(f"  return std::make_unique<{self.M}>({args});")
            else:
                lines += [f"  const ::{m.payload} payload({args});", f"  return std::make_unique<{self.M}>(payload);"]
            lines += ["}", ""]
        return lines

    def definitions(self):
        h, m = self.h, self.h.message
        lines = [f"const fe::Type& {h.name}::TypeOf() {{",
                 f"  static const fe::Type& type = fe::TypeBuilder(&KyCommonAPIModule, L\"{NAMESPACE}\", "
                 f"L\"{h.name}\")",
                 f"      .Base<KyCAPIMessageHandler<{self.T}>>()",
                 f"      .Constructor<{h.name}>()"]
        for form in self.forms():
            lines.append(f"      .Constructor<{h.name}, {', '.join(bare(t) for t, _, _ in form)}>()")
        lines += ["      .Build();", "  return type;", "}", ""]
        for i, form in enumerate(self.forms()):
            names = ", ".join(n for _, n, _ in form)
            lines += [f"{h.name}::{h.name}({self.text(form)})",
                      f"    : {self.base_name}([&] {{",
                      "        ConversionContext ctx;",
                      f"        return {self.builder_name(i)}({names}, ctx);",
                      "      }()) {}", ""]
        for i, form in self.post_forms():
            names = ", ".join(n for _, n, _ in form)
            lines += [f"void {h.name}::Post({self.text(form)}) {{",
                      f"  Actions::PostBuilt<{self.M}>(*this, [&](ConversionContext& ctx) {{ "
                      f"return {self.builder_name(i)}({names}, ctx); }});",
                      "}", ""]
        if self.by_values:
            (_, form), = self.post_forms()
            (t, _, _), = form
            lines += [f"void {h.name}::Post(const fe::Ref<fe::Object>& obj) {{",
                      f"  const auto* box = dynamic_cast<const fe::Box<{t}>*>(obj.get());",
                      "  if (box == nullptr)", "    Actions::ThrowNotAccepted();", "  Post(box->Get());", "}", ""]
        element = self.element()
        if element is not None:
            expr, t = element
            lines += [f"{t} {h.name}::GetElement() const {{", f"  return static_cast<{t}>({expr});", "}", ""]
        if self.by_values:
            r = h.record
            params = ", ".join(f"{v.kind.native_type()} {v.name}" for v in m.callback)
            lines += [f"void {h.name}::proxy({params}) {{", "  DeliverValues([&] {", f"    auto twin = fe::New<{self.T}>();"]
            for v in m.callback:
                f = self.schema.field_of(r, v.name)
                lines += ["    " + x for x in f.kind_impl.to_fe(v.name, f"twin->{v.name}")]
            lines += ["    return twin;", "  });", "}", ""]
        else:
            lines += self.proxy_definition()
        return lines


EMITTERS = {"common": HandlerEmitter, "answer": HandlerEmitter, "posting": PostingEmitter,
            "fields": FieldsEmitter, "enable": EnableEmitter}



def emit(schema, schema_file):
    if not schema_file.handlers:
        return {}
    source = f"schema/{schema_file.path}"
    emitters = [EMITTERS[h.shape](schema, h) for h in written(schema_file)]
    includes = {'"bridge/KyCAPIMessageHandlerT.h"'}
    for e in emitters:
        includes |= e.includes()
    hdr = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    hdr += [f"#include {i}" for i in sorted(i for i in includes if i.startswith("<"))]
    hdr += [f"#include {i}" for i in sorted(i for i in includes if i.startswith('"'))]
    hdr += ["", "namespace KyCommonAPI {", ""]
    if emitters:
        hdr.append("// The record that the subscribers of a delivered message receive: a new twin every time.")
        hdr.append("namespace HandlerRecords {")
        for e in emitters:
            hdr += e.record_of_declaration()
        hdr += ["} // namespace HandlerRecords", ""]
    skipped = [h for h in schema_file.handlers if h.skip]
    if skipped:
        hdr.append("// Not written yet:")
        hdr += [f"//   {h.name}: {h.skip}" for h in skipped]
        hdr.append("")
    for e in emitters:
        hdr += e.declaration()
        hdr.append("")
    hdr.append("} // namespace KyCommonAPI")
    cpp = [output.header_line(source).rstrip("\n"), f'#include "{output.bridge_header(schema_file.area)}"', "",
           '#include "bridge/actions/KyCAPIActionRules.h"', '#include "frontend/Box.h"',
           '#include "frontend/Exception.h"', '#include "frontend/TypeBuilder.h"', '#include "marshal/ConversionContext.h"',
           '#include "marshal/MarshalRules.h"', '#include "model/KyCommonAPIModule.h"', "",
           "namespace KyCommonAPI {", "", "namespace HandlerRecords {", ""]
    for e in emitters:
        cpp += e.record_of_definition()
    cpp += ["} // namespace HandlerRecords", "", "namespace {", ""]
    for e in emitters:
        cpp += e.builder()
    cpp += ["} // namespace", ""]
    for e in emitters:
        cpp += e.definitions()
    cpp.append("} // namespace KyCommonAPI")
    return {
        output.bridge_header(schema_file.area): "\n".join(hdr).rstrip("\n") + "\n",
        output.bridge_source(schema_file.area): "\n".join(cpp).rstrip("\n") + "\n",
    }
