"""The lexical helpers every table parser shares: names, integers and kinds.

They sit below the kinds and the table parsers (actions, handlers, messages),
which sit below the schema parser; none of them imports a module above it.
"""

import re

from .model import KindSpec

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
INTEGER = re.compile(r"^-?(0[xX][0-9A-Fa-f]+|[0-9]+)$")


def parse_integer(text, loc, what="value"):
    if not INTEGER.match(text):
        raise loc.error(f"{what} '{text}' is not an integer")
    return int(text, 0) if not text.startswith("-") else -int(text[1:], 0)


def check_ident(text, loc, what):
    if not IDENT.match(text):
        raise loc.error(f"{what} '{text}' is not a C++ name")


def parse_kind(text, loc):
    if text.startswith("list<"):
        if not text.endswith(">"):
            raise loc.error(f"kind '{text}' lacks its closing '>'")
        inner = text[5:-1]
        element = parse_kind(inner, loc)
        if element.name == "list":
            raise loc.error("a list of lists cannot be declared")
        return KindSpec("list", element)
    if ":" in text:
        name, _, arg = text.partition(":")
        if not arg:
            raise loc.error(f"kind '{text}' names no type after ':'")
        if name != "raw":
            check_ident(arg, loc, "type")
        return KindSpec(name, arg)
    return KindSpec(text)
