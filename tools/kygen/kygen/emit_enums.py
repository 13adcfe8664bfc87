"""Enumerations: the native enum, the twin enum and the value-name table."""

from .cpp import narrow_literal, wide_literal


def enum_body(e, indent=""):
    lines = [f"{indent}enum class {e.name} : int32_t {{"]
    for m in e.members:
        lines.append(f"{indent}  {m.name} = {m.value},")
    lines.append(f"{indent}}};")
    return lines


def native_enum(e):
    lines = enum_body(e)
    lines.append(f"template <> struct NqTypeName<{e.name}> {{")
    lines.append(f"  static constexpr std::string_view text = {narrow_literal('enum ' + e.name)};")
    lines.append("};")
    return lines


def twin_enum(e):
    return enum_body(e)


def traits_declaration(e):
    return [
        f"template <> struct EnumTraits<Consts::{e.name}> {{",
        "  static const EnumTable& Table();",
        "};",
    ]


def traits_definition(e):
    """The table keeps declaration order and an index sorted by value.

    The index holds each value once, with its first declared name, so that
    printing a value with two names is one binary search.
    """
    first = e.first_names()
    lines = [f"const EnumTable& EnumTraits<Consts::{e.name}>::Table() {{"]
    lines.append("  static constexpr EnumMember members[] = {")
    for m in e.members:
        lines.append(f"      {{{m.value}, {wide_literal(m.name)}}},")
    lines.append("  };")
    lines.append("  static constexpr EnumMember byValue[] = {")
    for value in sorted(first):
        lines.append(f"      {{{value}, {wide_literal(first[value])}}},")
    lines.append("  };")
    flags = "true" if e.flags else "false"
    lines.append(f"  static const EnumTable table{{{wide_literal(e.name)}, members, byValue, {flags}}};")
    lines.append("  return table;")
    lines.append("}")
    return lines
