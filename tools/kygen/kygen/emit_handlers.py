"""The handlers of the handler table (target KyCommonAPI).

For each written row: the handler class on KyCAPIMessageHandlerT (which
holds the common registration and delivery), the function that turns a
delivered message into the subscribers' record, the builder of the held
message from a record, the type information, and for the answer shape the
static Confirm.
"""

from . import output
from .kinds import ListKind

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
        """The expression that reaches the record inside a message."""
        access = "->" if self.h.message.shared else "."
        return f"{message}.GetMsg(){access}GetData()"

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
        lines.append("};")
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


def emit(schema, schema_file):
    if not schema_file.handlers:
        return {}
    source = f"schema/{schema_file.path}"
    emitters = [HandlerEmitter(schema, h) for h in written(schema_file)]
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
