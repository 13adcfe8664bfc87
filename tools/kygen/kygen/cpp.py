"""Small helpers for writing C++ text."""

import re

DECIMAL = re.compile(r"^-?([0-9]+\.[0-9]*|[0-9]*\.[0-9]+|[0-9]+)([eE][-+]?[0-9]+)?$")


def wide_literal(text):
    """A wide string literal that holds exactly ``text``."""
    out = ['L"']
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04X}")
        else:
            out.append(f"\\U{code:08X}")
    out.append('"')
    return "".join(out)


def narrow_literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def int_literal(value, ctype):
    """An integer literal of the given C++ type, exact for the edge values."""
    if ctype in ("int64_t",) and value == -(2 ** 63):
        return "INT64_MIN"
    if ctype == "int32_t" and value == -(2 ** 31):
        return "INT32_MIN"
    if ctype.startswith("uint"):
        suffix = "ull" if ctype == "uint64_t" else "u"
        return f"{value}{suffix}"
    if ctype == "int64_t":
        return f"{value}ll"
    return str(value)


def double_literal(text, loc, ctype="double"):
    """A floating literal; 'nan' and 'bits:0x...' (the exact bit pattern) allowed."""
    if text == "nan":
        return f"std::numeric_limits<{ctype}>::quiet_NaN()"
    if text.startswith("bits:"):
        digits = text[5:]
        if not re.match(r"^0[xX][0-9A-Fa-f]+$", digits):
            raise loc.error(f"bit pattern '{digits}' is not a hexadecimal number")
        width = 64 if ctype == "double" else 32
        value = int(digits, 16)
        if value >= 2 ** width:
            raise loc.error(f"bit pattern '{digits}' is wider than {width} bits")
        utype = "uint64_t" if width == 64 else "uint32_t"
        return f"std::bit_cast<{ctype}>({utype}{{0x{value:0{width // 4}X}}})"
    if not DECIMAL.match(text):
        raise loc.error(f"'{text}' is not a floating value (a decimal, nan or bits:0x...)")
    literal = text if any(c in text for c in ".eE") else text + ".0"
    return literal + ("f" if ctype == "float" else "")


def pascal(name):
    return "".join(part[:1].upper() + part[1:] for part in re.split(r"[^A-Za-z0-9]", name) if part)
