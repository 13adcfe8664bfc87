"""The message table: one line per native run-time message.

    messages
      # message              payload              library               data                route    [flags]
      KyCRTMessageGUIDialog  KyCMessageGUIDialog  KyControllerCore.dll  record:KySDialogInfo product

Columns: the native message class; its payload class and the library that
provides it (both '-' when the message holds its data itself); the data
(``record:R``, ``values`` for the ``value=`` flags, ``-`` for none); the
run time it is posted to (``product``, ``main``, ``partner``).

Flags, in any order; those marked * may repeat:

    value=NAME:KIND *        a plain value held (in this order), KIND as in records
    get=GETTER[:NAME]  *     a named getter: of the record, or of the value NAME
    ctor=record              the message is also built from the record
    ctor=NAME,... *          the message is built from these values (others zero)
    payload-ctor=FIELD,... * the payload is built from these fields of its record
    answer                   the payload is built from a non-const record and
                             GetData() gives the address of its own copy
    held=shared              GetMsg() gives an NqSmartPointer to the payload
    callback=NAME:KIND,...   the callback takes these values, not the message

``pending:NAME`` stands wherever a record or enumeration is named that the
schema does not declare yet. Such a message is written as a shell: its class,
callback and payload without any data, until the declaration arrives and the
line says ``record:``/``enum:`` instead.
"""

import re

from .kinds import ListKind, RawKind, RecordKind, StringKind, make_kind
from .model import KindSpec
from .lexical import check_ident, parse_kind

ROUTES = {"product": "eRC_ProductSwitch", "main": "eRC_Main", "partner": "eRC_Partner"}
MESSAGE_NAME = re.compile(r"^(KyCRTMessage|TzRTMessage)[A-Za-z0-9_]+$")
PAYLOAD_NAME = re.compile(r"^(KyCMessage|TzMessage)[A-Za-z0-9_]+$")
LIBRARY_NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_]*\.dll$")
REPEATABLE = {"value", "get", "ctor", "payload-ctor"}
SINGLE = {"answer", "held", "callback"}


class Value:
    """A plain value: a held value, a callback parameter."""

    def __init__(self, name, spec, loc):
        self.name = name
        self.spec = spec
        self.loc = loc
        self.kind = None  # set by resolve, unless pending

    def ctype(self):
        return self.kind.native_type().lstrip(":")

    def param_type(self):
        """Scalars by value, everything else by const reference."""
        if isinstance(self.kind, (StringKind, RecordKind, ListKind, RawKind)):
            return f"const {self.ctype()}&"
        return self.ctype()


class Message:
    def __init__(self, name, payload, library, data, route, loc):
        self.name = name
        self.payload = payload  # None: the message holds its data itself
        self.library = library
        self.data = data  # KindSpec 'record'/'pending', 'values' or None
        self.route = route
        self.loc = loc
        self.values = []
        self.getters = []  # (getter, value name or None for the record)
        self.record_ctor = False
        self.value_ctors = []  # lists of value names
        self.payload_ctors = []  # lists of record field names
        self.answer = False
        self.shared = False
        self.callback = None  # list of Value, or None: the message itself
        self.file = None
        # Filled in by resolve.
        self.record = None
        self.pending = []  # names of the declarations still missing

    @property
    def callback_name(self):
        return self.name + "Callback"

    @property
    def shell(self):
        return bool(self.pending)

    def value(self, name):
        return next((v for v in self.values if v.name == name), None)


def split_typed(text, loc, what):
    name, colon, kind = text.partition(":")
    if not colon or not kind:
        raise loc.error(f"{what} '{text}': say NAME:KIND")
    check_ident(name, loc, f"{what} name")
    return Value(name, parse_kind(kind, loc), loc)


def names(text, loc, what):
    out = [n for n in text.split(",")]
    for n in out:
        check_ident(n, loc, what)
    if len(set(out)) != len(out):
        raise loc.error(f"{what}: a name is given twice")
    return out


def parse_message_line(tokens, loc):
    """One line of a 'messages' block."""
    if len(tokens) < 5:
        raise loc.error("a message line is: message payload library data route [flags]")
    name, payload, library, data, route = (str(t) for t in tokens[:5])
    if not MESSAGE_NAME.match(name):
        raise loc.error(f"message '{name}' is not named KyCRTMessage<X> or TzRTMessage<X>")
    if payload == "-":
        payload = None
        if library != "-":
            raise loc.error("a message without payload names no library ('-')")
        library = None
    else:
        if not PAYLOAD_NAME.match(payload):
            raise loc.error(f"payload '{payload}' is not named KyCMessage<X> or TzMessage<X>")
        if not LIBRARY_NAME.match(library):
            raise loc.error(f"library '{library}' is not a file name such as KyBase.dll")
    if data == "-":
        data_spec = None
    elif data == "values":
        data_spec = "values"
    else:
        data_spec = parse_kind(data, loc)
        if data_spec.name not in ("record", "pending"):
            raise loc.error(f"data '{data}': say record:R, pending:R, values or -")
    if route not in ROUTES:
        raise loc.error(f"route '{route}': say {', '.join(ROUTES)}")
    m = Message(name, payload, library, data_spec, route, loc)
    seen = set()
    for t in tokens[5:]:
        flag, eq, value = str(t).partition("=")
        if flag not in REPEATABLE | SINGLE:
            raise loc.error(f"unknown message flag '{flag}'")
        if flag in SINGLE and flag in seen:
            raise loc.error(f"flag '{flag}' given twice")
        seen.add(flag)
        if flag == "answer":
            if eq:
                raise loc.error("answer takes no value")
            m.answer = True
            continue
        if not eq or not value:
            raise loc.error(f"{flag}= needs a value")
        if flag == "value":
            v = split_typed(value, loc, "value")
            if m.value(v.name):
                raise loc.error(f"value '{v.name}' given twice")
            m.values.append(v)
        elif flag == "get":
            getter, _, of = value.partition(":")
            check_ident(getter, loc, "getter")
            if of:
                check_ident(of, loc, "value name")
            m.getters.append((getter, of or None))
        elif flag == "ctor":
            if value == "record":
                m.record_ctor = True
            else:
                m.value_ctors.append(names(value, loc, "ctor"))
        elif flag == "payload-ctor":
            m.payload_ctors.append(names(value, loc, "payload-ctor"))
        elif flag == "held":
            if value != "shared":
                raise loc.error("held=: say shared")
            m.shared = True
        elif flag == "callback":
            m.callback = [split_typed(p, loc, "callback value") for p in value.split(",")]
    check_shape(m)
    return m


def check_shape(m):
    """What one line alone can tell."""
    loc = m.loc
    has_record = m.data is not None and m.data != "values"
    if m.data == "values" and not m.values:
        raise loc.error("data 'values' needs value= flags")
    if m.values and m.data != "values":
        raise loc.error("value= flags need the data column 'values'")
    if (m.answer or m.shared or m.payload_ctors or m.record_ctor) and m.payload is None:
        raise loc.error("answer, held=, payload-ctor= and ctor=record describe a payload; this message has none")
    if (m.record_ctor or m.payload_ctors or m.answer) and not has_record:
        raise loc.error("answer, payload-ctor= and ctor=record need a record in the data column")
    if m.answer and m.record_ctor:
        raise loc.error("an answered record reaches the message only through its payload (no ctor=record)")
    for ctor in m.value_ctors:
        for n in ctor:
            if not m.value(n):
                raise loc.error(f"ctor=: '{n}' is no value of {m.name}")
    if len({tuple(c) for c in m.value_ctors}) != len(m.value_ctors):
        raise loc.error("ctor=: the same constructor is given twice")
    for getter, of in m.getters:
        if of is None and not has_record:
            raise loc.error(f"get={getter}: name the value it reads (get={getter}:NAME)")
        if of is not None and not m.value(of):
            raise loc.error(f"get={getter}:{of}: '{of}' is no value of {m.name}")
    if m.getters and m.payload is None:
        raise loc.error("get= names a getter of the payload; this message has none")
    if len({g for g, _ in m.getters}) != len(m.getters):
        raise loc.error("get=: a getter is named twice")


def pending_names(spec):
    if spec is None or spec == "values":
        return []
    if spec.name == "pending":
        return [spec.arg]
    if spec.name == "list":
        return pending_names(spec.arg)
    return []


def resolve(schema, m):
    """Links the line's names; a placeholder for a declared name is an error."""
    specs = [m.data] + [v.spec for v in m.values]
    for spec in specs:
        for n in pending_names(spec):
            declared = schema.enums.get(n) or schema.records.get(n)
            if declared is not None:
                word = "enum" if n in schema.enums else "record"
                raise m.loc.error(f"{n} is declared at {declared.loc}: write {word}:{n}, not pending:{n}")
            m.pending.append(n)
    for v in m.callback or []:
        if pending_names(v.spec):
            raise m.loc.error("a callback's values name declared types only")
        v.kind = make_kind(schema, v.spec, v.loc)
    if m.shell:
        return
    if m.data is not None and m.data != "values":
        m.record = schema.record(m.data.arg, m.loc)
        if not m.record.policy.has_native:
            raise m.loc.error(f"record {m.record.name} exists only on the front-end side")
    for v in m.values:
        v.kind = make_kind(schema, v.spec, v.loc)
    for ctor in m.payload_ctors:
        for n in ctor:
            if schema.field_of(m.record, n) is None or not schema.on_native(m.record, schema.field_of(m.record, n)):
                raise m.loc.error(f"payload-ctor=: record {m.record.name} has no native field '{n}'")
    if len({tuple(c) for c in m.payload_ctors}) != len(m.payload_ctors):
        raise m.loc.error("payload-ctor=: the same constructor is given twice")


def field_value(schema, record, name, loc):
    """A record field as a constructor parameter."""
    f = schema.field_of(record, name)
    v = Value(name, f.kind, loc)
    v.kind = f.kind_impl
    return v


def kind_spec_names(spec):
    """Every type name a spec mentions (for the dependencies of a file)."""
    if spec is None or spec == "values" or not isinstance(spec, KindSpec):
        return []
    if spec.name == "list":
        return kind_spec_names(spec.arg)
    return [spec.arg] if spec.arg else []


def resolve_all(schema):
    """Resolves every message; the generated class names must all differ."""
    taken = {}
    for table in (schema.enums, schema.records, schema.keys, schema.messages):
        for name, decl in table.items():
            taken[name] = decl.loc
    for m in schema.messages.values():
        for name in [m.callback_name] + ([m.payload] if m.payload else []):
            if name in taken:
                raise m.loc.error(f"'{name}' is already declared at {taken[name]}")
            taken[name] = m.loc
        resolve(schema, m)


def shells(schema):
    """The messages that still wait for declarations, with what they wait for."""
    return [(m, m.pending) for m in schema.messages.values() if m.shell]
