"""The declarations of the schema, as the parser reads them."""

from dataclasses import dataclass, field as dc_field


@dataclass
class Member:
    name: str
    value: int
    loc: object


@dataclass
class Enum:
    name: str
    flags: bool
    loc: object
    members: list = dc_field(default_factory=list)
    file: object = None

    def first_names(self):
        """Value -> the first declared name of that value."""
        names = {}
        for m in self.members:
            names.setdefault(m.value, m.name)
        return names

    def member(self, name):
        for m in self.members:
            if m.name == name:
                return m
        return None


@dataclass
class KindSpec:
    """A field kind as written: 'string', 'enum:E', 'list<record:R>'."""

    name: str
    arg: object = None  # type name, or the element KindSpec of a list

    def __str__(self):
        if self.name == "list":
            return f"list<{self.arg}>"
        return f"{self.name}:{self.arg}" if self.arg else self.name


@dataclass
class Field:
    name: str
    kind: KindSpec
    native: object  # Token
    twin: object  # Token
    flags: dict
    loc: object
    kind_impl: object = None  # set by the resolver


@dataclass
class Option:
    values: list
    loc: object


@dataclass
class Record:
    name: str
    loc: object
    options: dict = dc_field(default_factory=dict)
    repeated: dict = dc_field(default_factory=dict)  # options that may repeat
    fields: list = dc_field(default_factory=list)
    file: object = None
    # Filled in by the resolver.
    base: object = None
    base_convert: str = "whole"
    base_build: str = "defaults"
    policy: object = None


@dataclass
class Key:
    name: str
    target: str
    kind: str
    absent: str
    loc: object
    file: object = None


@dataclass
class SchemaFile:
    path: str  # relative to the schema folder, e.g. 'records/product.schema'
    area: str  # the path without extension, e.g. 'records/product'
    enums: list = dc_field(default_factory=list)
    records: list = dc_field(default_factory=list)
    keys: list = dc_field(default_factory=list)
    messages: list = dc_field(default_factory=list)  # messages.Message
    actions: list = dc_field(default_factory=list)  # actions.Action
    handlers: list = dc_field(default_factory=list)  # handlers.Handler
