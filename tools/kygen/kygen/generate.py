"""Runs every emitter over the selected schema files."""

from . import emit_actions, emit_handlers, emit_marshal, emit_messages, emit_native, emit_twin, output


def selected(schema, only=(), skip=()):
    """The files to write: those under the 'only' areas, less the 'skip' ones."""
    out = []
    for f in schema.files:
        if only and not any(f.area.startswith(a) for a in only):
            continue
        if any(f.area.startswith(a) for a in skip):
            continue
        out.append(f)
    return out


def generate(schema, files, umbrella=True):
    """{relative path: text} of every generated file, in a fixed order."""
    outputs = {}
    for f in files:
        if has_model(f):
            outputs.update(emit_native.emit(schema, f))
            outputs.update(emit_twin.emit(schema, f))
            outputs.update(emit_marshal.emit(schema, f))
        outputs.update(emit_messages.emit(schema, f))
        outputs.update(emit_actions.emit(schema, f))
        outputs.update(emit_handlers.emit(schema, f))
    if umbrella:
        outputs.update(umbrellas(files))
    return dict(sorted(outputs.items()))


def has_model(schema_file):
    """Whether the file declares any part of the data model (not only messages)."""
    return bool(schema_file.enums or schema_file.records or schema_file.keys)


def umbrellas(files):
    source = "the files of schema/"
    out = {}
    lines = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    lines += [f'#include "{output.runtime_header(f.area)}"' for f in files if f.messages]
    out["generated/runtime/All.h"] = "\n".join(lines) + "\n"
    lines = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
    lines += [f'#include "{output.bridge_header(f.area)}"' for f in files if f.handlers]
    lines += [f'#include "{output.bridge_header(f.area)}"' for f in files if f.actions]
    out["generated/bridge/All.h"] = "\n".join(lines) + "\n"
    model = [f for f in files if has_model(f)]
    for side, header in (("native", output.native_header), ("twin", output.twin_header),
                         ("marshal", output.marshal_header)):
        lines = [output.header_line(source).rstrip("\n"), "#pragma once", ""]
        lines += [f'#include "{header(f.area)}"' for f in model
                  if side != "marshal" or emit_marshal.has_marshal(f)]
        out[f"generated/{side}/All.h"] = "\n".join(lines) + "\n"
    lines = [output.header_line(source).rstrip("\n"), '#include "generated/twin/All.h"']
    lines += [f'#include "{output.bridge_header(f.area)}"' for f in files if f.actions]
    lines += ["", "#include <span>", "", "namespace KyCommonAPI {", "",
              "// Every generated twin type and action class, so that the module finds them by name.",
              "std::span<const fe::TypeGetter> GeneratedTypes() {", "  static const fe::TypeGetter types[] = {"]
    for f in model:
        lines += [f"      {g}," for g in emit_twin.type_getters(f)]
    for f in files:
        lines += [f"      {g}," for g in emit_actions.type_getters(f)]
    lines += ["  };", "  return types;", "}", "", "} // namespace KyCommonAPI"]
    out["generated/twin/GeneratedTypes.cpp"] = "\n".join(lines) + "\n"
    return out


def target_of(path):
    """KyNative for the native side, KyPlatform for the run-time messages,
    KyCommonAPI for twins and conversions."""
    if path.startswith("generated/native/"):
        return "native"
    if path.startswith("generated/runtime/"):
        return "platform"
    return "frontend"
