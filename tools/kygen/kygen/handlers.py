"""The handler table: one line per message handler of the front end.

    handlers
      # handler               record         message                built-from      run-time  shape   [flags]
      KyCAPIMessageGUIDialog  KySDialogInfo  KyCRTMessageGUIDialog  record-payload  product   common

Columns: the handler class; the record its subscribers receive (TData); the
native message it handles, an entry of the message table, which names the
payload, its library and the callback class; what the constructor with data
builds the held message from; the run time it registers with; the shape of
its delivery.

Built from: ``record-payload`` (the converted record, through the payload),
``record`` (the converted record, straight into the message), and
``fields-payload``, ``values-payload``, ``values`` for the shapes that tell
their own constructors.

Run time: ``product`` (the product switch, read anew at every registration
and unregistration) or ``main`` (always the main run time).

Shapes: ``common`` (copy, convert, raise), ``answer`` (the subscriber answers
into the native record through the static Confirm), ``enable`` (plain values
instead of a message), ``fields`` (delivered field by field), ``posting``
(the handler can post its record too).

Flag of the shapes delivered as a message:

    idle=nothing             a delivery without subscribers does nothing at
                             all, not even the copy into the held message

Flag of the enable shape built through the payload:

    param=FIELD:bool,...     the constructors and Post take this tristate
                             field of the record as a plain flag (true 1,
                             false -1)

Flag of the fields shape:

    held=constructed         a delivery leaves the held message as the
                             constructor built it (no copy)

Flags of the answer shape:

    address=FIELD            the record's pointer-sized field that receives the
                             address of the delivered native record
    confirm=record           Confirm writes the whole record
    confirm=FIELD,...        Confirm writes only these fields

A row is written once its record is declared, its message has its data and
its shape is built; every other row is skipped with a notice.
"""

import re

from .kinds import HandleKind, TristateKind
from .lexical import check_ident

HANDLER_NAME = re.compile(r"^KyCAPIMessage[A-Za-z0-9_]+$")
BUILT_FROM = ("record-payload", "record", "fields-payload", "values-payload", "values")
RUN_TIMES = {"product": "eRC_ProductSwitch", "main": "eRC_Main"}
SHAPES = ("common", "answer", "enable", "fields", "posting")
# The shapes the generator writes; the others wait for their emitters.
BUILT_SHAPES = ("common", "answer", "enable", "fields", "posting")
FLAGS = {"address", "confirm", "held", "idle", "param"}


class Handler:
    def __init__(self, name, record, message, built_from, run_time, shape, loc):
        self.name = name
        self.record_name = record
        self.message_name = message
        self.built_from = built_from
        self.run_time = run_time
        self.shape = shape
        self.loc = loc
        self.address = None  # field name
        self.confirm = None  # "record" or a list of field names
        self.held = None  # "constructed": deliveries do not copy into the held message
        self.idle = None  # "nothing": a delivery without subscribers is dropped whole
        self.param = None  # {field: "bool"}: tristate fields taken as plain flags
        self.file = None
        # Filled in by resolve.
        self.record = None
        self.message = None
        self.skip = None  # why the row is not written, or None

    @property
    def choice(self):
        return f"KyERuntimeChoice::{RUN_TIMES[self.run_time]}"


def parse_handler_line(tokens, loc):
    """One line of a 'handlers' block."""
    if len(tokens) < 6:
        raise loc.error("a handler line is: handler record message built-from run-time shape [flags]")
    name, record, message, built_from, run_time, shape = (str(t) for t in tokens[:6])
    if not HANDLER_NAME.match(name):
        raise loc.error(f"handler '{name}' is not named KyCAPIMessage<X>")
    check_ident(record, loc, "record")
    check_ident(message, loc, "message")
    for value, allowed, what in ((built_from, BUILT_FROM, "built-from"), (run_time, tuple(RUN_TIMES), "run-time"),
                                 (shape, SHAPES, "shape")):
        if value not in allowed:
            raise loc.error(f"{what} '{value}': say {', '.join(allowed)}")
    h = Handler(name, record, message, built_from, run_time, shape, loc)
    for t in tokens[6:]:
        flag, eq, value = str(t).partition("=")
        if flag not in FLAGS:
            raise loc.error(f"unknown handler flag '{flag}'")
        if not eq or not value:
            raise loc.error(f"{flag}= needs a value")
        if getattr(h, flag) is not None:
            raise loc.error(f"flag '{flag}' given twice")
        if flag == "address":
            check_ident(value, loc, "address field")
            h.address = value
        elif flag == "param":
            h.param = {}
            for item in value.split(","):
                name, _, kind = item.partition(":")
                check_ident(name, loc, "param field")
                if kind != "bool":
                    raise loc.error(f"param={item}: a tristate field is taken as FIELD:bool")
                h.param[name] = kind
        elif flag == "idle":
            if value != "nothing":
                raise loc.error("idle=: say nothing")
            h.idle = value
        elif flag == "held":
            if value != "constructed":
                raise loc.error("held=: say constructed")
            h.held = value
        else:
            h.confirm = "record" if value == "record" else value.split(",")
            for n in [] if h.confirm == "record" else h.confirm:
                check_ident(n, loc, "confirm field")
    if shape == "answer" and (h.address is None or h.confirm is None):
        raise loc.error("an answering handler needs address=FIELD and confirm=record or confirm=FIELD,...")
    if shape != "answer" and (h.address is not None or h.confirm is not None):
        raise loc.error("address= and confirm= belong to the answer shape")
    if built_from.startswith("record") and shape in ("enable", "fields"):
        raise loc.error(f"the {shape} shape is built from fields or values, not '{built_from}'")
    if shape == "posting" and built_from != "record":
        raise loc.error("the posting shape builds its message straight from the record: built-from record")
    if h.held is not None and shape != "fields":
        raise loc.error("held= belongs to the fields shape")
    if h.idle is not None and (built_from == "values" or h.held is not None):
        raise loc.error("idle= belongs to a handler that copies a delivered message")
    return h


def resolve(schema, h):
    """Links the row to the message table and the record; sets h.skip."""
    m = schema.messages.get(h.message_name)
    if m is None:
        raise h.loc.error(f"message '{h.message_name}' is not in the message table")
    h.message = m
    if m.route != h.run_time and not (h.run_time == "product" and m.route == "partner"):
        raise h.loc.error(f"{h.name} registers with the {h.run_time} run time, but {m.name} goes to {m.route}")
    if h.built_from.endswith("payload") and m.payload is None:
        raise h.loc.error(f"built-from {h.built_from}: message {m.name} has no payload")
    r = schema.records.get(h.record_name)
    if r is None:
        h.skip = f"record {h.record_name} is not declared"
        return
    h.record = r
    if h.shape not in BUILT_SHAPES:
        h.skip = f"the {h.shape} shape is not built"
        return
    if m.shell:
        h.skip = f"message {m.name} waits for {', '.join(m.pending)}"
        return
    if h.built_from == "values" or (h.built_from == "values-payload" and m.data == "values"):
        resolve_values(schema, h)
        return
    if m.record is not r:
        raise h.loc.error(f"{h.name} delivers {r.name}, but {m.name} carries "
                          f"{m.record.name if m.record else 'no record'}")
    if h.built_from.startswith("record") and (not r.policy.to_fe or not r.policy.to_native):
        raise h.loc.error(f"record {r.name} must convert both ways for a handler")
    if h.built_from == "record" and not m.record_ctor:
        raise h.loc.error(f"built-from record: message {m.name} has no ctor=record")
    if h.built_from in ("fields-payload", "values-payload"):
        if not m.payload_ctors:
            raise h.loc.error(f"built-from {h.built_from}: message {m.name} names no payload-ctor=")
        if h.shape == "fields" and len(m.payload_ctors) != 1:
            raise h.loc.error(f"the fields shape builds its payload one way: {m.name} names several payload-ctor=")
    if h.shape == "fields":
        for f in r.fields:
            if f.kind_impl is None:
                raise h.loc.error(f"record {r.name}: field {f.name} has no kind to deliver")
    for n in h.param or {}:
        f = next((g for c in m.payload_ctors for g in [schema.field_of(r, x) for x in c] if g.name == n), None)
        if h.shape != "enable" or f is None or not isinstance(f.kind_impl, TristateKind):
            raise h.loc.error(f"param={n}: no tristate field of a payload-ctor= of an enable handler")
    if h.shape == "enable" and h.built_from == "values-payload" and not r.policy.to_fe:
        raise h.loc.error(f"record {r.name} must convert to the front end for its delivery")
    if h.shape == "answer":
        if not m.answer:
            raise h.loc.error(f"message {m.name} is not answered through its record (no 'answer')")
        f = schema.field_of(r, h.address)
        if f is None or not isinstance(f.kind_impl, HandleKind) or f.flags.get("convert") != "none":
            raise h.loc.error(f"address={h.address}: record {r.name} has no pointer-sized field of that name "
                              "that converts in neither direction")
        h.address_field = f
        if h.confirm != "record":
            h.confirm_fields = []
            for n in h.confirm:
                cf = next((g for g in r.fields if g.name == n), None)
                if cf is None or not schema.converts_to_native(r, cf):
                    raise h.loc.error(f"confirm=: record {r.name} has no field '{n}' that converts to native")
                h.confirm_fields.append(cf)


def resolve_values(schema, h):
    """A message that carries plain values: what the row needs of it."""
    m, r = h.message, h.record
    if m.data != "values":
        raise h.loc.error(f"built-from {h.built_from}: message {m.name} carries no values")
    if not m.value_ctors and h.built_from == "values":
        raise h.loc.error(f"built-from values: message {m.name} names no ctor=")
    if h.shape == "enable":
        if m.callback is None:
            raise h.loc.error(f"the enable shape takes plain values: message {m.name} names no callback=")
        delivered = m.callback
        if not any(v == "eElement" for _, v in m.getters):
            raise h.loc.error(f"the enable shape reads the element back: message {m.name} has no get=GETTER:eElement")
    elif h.shape == "fields":
        if m.callback is not None:
            raise h.loc.error(f"the fields shape reads the delivered message: {m.name} calls back with values")
        delivered = [m.value(v) for _, v in m.getters if v is not None]
        if len(delivered) != len(m.values):
            raise h.loc.error(f"the fields shape reads every value through a getter: {m.name} lacks some get=")
    else:
        raise h.loc.error(f"the {h.shape} shape takes a message that carries a record, not {m.name}")
    for v in delivered:
        f = schema.field_of(r, v.name)
        if f is None:
            raise h.loc.error(f"record {r.name} has no field '{v.name}' for the delivered value")


def resolve_all(schema):
    taken = {}
    for table in (schema.enums, schema.records, schema.keys, schema.messages):
        for name, decl in table.items():
            taken[name] = decl.loc
    for h in schema.handlers.values():
        if h.name in taken:
            raise h.loc.error(f"'{h.name}' is already declared at {taken[h.name]}")
        resolve(schema, h)
    used = {}
    for h in schema.handlers.values():
        if h.message_name in used:
            raise h.loc.error(f"message {h.message_name} is already handled by {used[h.message_name]}")
        used[h.message_name] = h.name


def skipped(schema):
    """The rows that are not written, with the reason of each."""
    return [(h, h.skip) for h in schema.handlers.values() if h.skip]
