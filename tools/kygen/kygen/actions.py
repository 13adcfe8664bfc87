"""The action table: one line per workflow-action or answer message class.

    actions
      # class                          path     flags
      KyCAPIMessageWFAFeatureHint      record   ctor=record post=same

A class owns the native message of its name (KyCAPIMessageX owns
KyCRTMessageX, TzAPIMessageX owns TzRTMessageX); the message's payload,
record and values come from its line in the message table.

Paths: record, payload, values, default, values+payload.

Flags, those marked * may repeat:

    ctor=record | ctor=VALUE,... *   a constructor from the record, or from
                                     these values of the message
    nodefault                        no constructor without arguments
    default=zero                     the parameterless constructor passes the
                                     values' zeros (empty text, false, 0)
    post=same | post=none | post=FORM,... *
                                     Post with arguments: one per constructor,
                                     none, or forms of a class written by hand
    identity                         Equals keeps object identity
    record=R                         the constructor's record, where the
                                     message carries values built from it
    own                              the class is written by hand
"""

import re

from .kinds import BoolKind, EnumKind, IntegerKind, StringKind

PATHS = ("record", "payload", "values", "default", "values+payload")
CLASS_NAME = re.compile(r"^(KyCAPIMessage|TzAPIMessage)([A-Za-z0-9_]+)$")
REPEATABLE = {"ctor", "post"}
SINGLE = {"nodefault", "default", "identity", "record", "own"}


class Action:
    def __init__(self, name, path, loc):
        self.name = name
        self.path = path
        self.loc = loc
        self.ctors = []  # 'record' or a list of value names
        self.posts = []  # 'same', 'none' or a list of forms
        self.no_default = False
        self.default_zero = False
        self.identity = False
        self.record_name = None
        self.own = False
        self.file = None
        # Filled in by resolve.
        self.message = None
        self.record = None
        self.skip = None  # why the class is not generated, or None

    @property
    def message_name(self):
        prefix, rest = CLASS_NAME.match(self.name).groups()
        return ("KyCRTMessage" if prefix == "KyCAPIMessage" else "TzRTMessage") + rest

    @property
    def post_same(self):
        return "same" in self.posts


def parse_action_line(tokens, loc):
    """One line of an 'actions' block."""
    if len(tokens) < 2:
        raise loc.error("an action line is: class path [flags]")
    name, path = str(tokens[0]), str(tokens[1])
    if not CLASS_NAME.match(name):
        raise loc.error(f"class '{name}' is not named KyCAPIMessage<X> or TzAPIMessage<X>")
    if path not in PATHS:
        raise loc.error(f"path '{path}': say {', '.join(PATHS)}")
    a = Action(name, path, loc)
    seen = set()
    for t in tokens[2:]:
        flag, eq, value = str(t).partition("=")
        if flag not in REPEATABLE | SINGLE:
            raise loc.error(f"unknown action flag '{flag}'")
        if flag in SINGLE and flag in seen:
            raise loc.error(f"flag '{flag}' given twice")
        seen.add(flag)
        if flag in ("nodefault", "identity", "own"):
            if eq:
                raise loc.error(f"{flag} takes no value")
            setattr(a, {"nodefault": "no_default", "identity": "identity", "own": "own"}[flag], True)
            continue
        if not eq or not value:
            raise loc.error(f"{flag}= needs a value")
        if flag == "ctor":
            a.ctors.append("record" if value == "record" else value.split(","))
        elif flag == "post":
            a.posts.append(value if value in ("same", "none") else value.split(","))
        elif flag == "default":
            if value != "zero":
                raise loc.error("default=: say zero")
            a.default_zero = True
        elif flag == "record":
            a.record_name = value
    check_shape(a)
    return a


def check_shape(a):
    """What one line alone can tell."""
    loc = a.loc
    if a.path == "default":
        if a.ctors or a.no_default or a.default_zero:
            raise loc.error("a default-path class has only the parameterless constructor")
    elif not a.ctors:
        raise loc.error(f"a {a.path}-path class names its constructors (ctor=)")
    if a.path in ("record", "payload") and not a.own and a.ctors != ["record"]:
        raise loc.error(f"a {a.path}-path class is built from its record: ctor=record")
    if a.path == "values" and "record" in a.ctors:
        raise loc.error("a values-path class is built from values, not from a record")
    if a.no_default and a.default_zero:
        raise loc.error("nodefault and default=zero contradict each other")
    if a.default_zero and a.path != "values":
        raise loc.error("default=zero passes zero values: a values-path class only")
    if not a.posts:
        raise loc.error("say which Post forms the class has (post=same, post=none or the forms)")
    if "none" in a.posts and len(a.posts) > 1:
        raise loc.error("post=none goes alone")
    if a.path == "default" and a.posts != ["none"]:
        raise loc.error("a default-path class has no Post with arguments: post=none")


def resolve(schema, a):
    """Links the class to its message; decides whether it is generated."""
    m = schema.messages.get(a.message_name)
    if m is None:
        raise a.loc.error(f"{a.name} owns {a.message_name}, which the message table does not declare")
    a.message = m
    if a.path in ("payload", "values+payload") and m.payload is None:
        raise a.loc.error(f"{a.name} goes through a payload, but {m.name} has none")
    if a.path in ("record", "values") and m.payload is not None:
        raise a.loc.error(f"{m.name} has the payload {m.payload}: say path payload or values+payload")
    if a.path == "default" and (m.data is not None or m.payload is not None):
        raise a.loc.error(f"{m.name} carries data: a default-path class must own a message without any")
    if a.path == "record" and (m.data is None or m.data == "values"):
        raise a.loc.error(f"{m.name} carries no record for the record path")
    if a.path == "values" and m.data != "values":
        raise a.loc.error(f"{m.name} carries no values for the values path")
    if a.record_name is not None and m.data != "values":
        raise a.loc.error(f"record= names the record of a message that carries values; {m.name} does not")
    if not a.own and a.path == "values":
        for ctor in a.ctors:
            for n in ctor:
                if m.value(n) is None:
                    raise a.loc.error(f"ctor=: '{n}' is no value of {m.name}")
    a.skip = skip_reason(schema, a)
    if a.skip is None and a.record_name is not None:
        a.record = schema.records[a.record_name]
    elif a.skip is None and a.path in ("record", "payload"):
        a.record = m.record


def skip_reason(schema, a):
    m = a.message
    if a.own:
        return "written by hand"
    if m.shell:
        return f"waits for {', '.join(m.pending)}"
    if a.record_name is not None:
        r = schema.records.get(a.record_name)
        if r is None:
            return f"waits for {a.record_name}"
        if a.path != "payload" or a.ctors != ["record"]:
            raise a.loc.error("record=: the payload is built from the record's fields (path payload, ctor=record)")
        for v in m.values:
            f = schema.field_of(r, v.name)
            if f is None or f.kind_impl is None:
                raise a.loc.error(f"record=: record {r.name} has no field '{v.name}' for the payload")
        return None
    if a.path in ("record", "payload"):
        r = m.record
        if not r.policy.to_native:
            raise a.loc.error(f"record {r.name} does not convert front end to native")
    if a.path in ("values", "values+payload"):
        for v in m.values:
            if not isinstance(v.kind, (StringKind, BoolKind, EnumKind, IntegerKind)):
                return f"value {v.name} of kind {v.spec} is not generated yet"
    return None


def resolve_all(schema):
    taken = {}
    for table in (schema.enums, schema.records, schema.keys, schema.messages):
        for name, decl in table.items():
            taken[name] = decl.loc
    schema.actions = {}
    for f in schema.files:
        for a in f.actions:
            first = schema.actions.get(a.name)
            if first is not None or a.name in taken:
                where = first.loc if first is not None else taken[a.name]
                raise a.loc.error(f"'{a.name}' is already declared at {where}")
            schema.actions[a.name] = a
    owners = {}
    for a in schema.actions.values():
        resolve(schema, a)
        if a.message_name in owners:
            raise a.loc.error(f"{a.message_name} is already owned by {owners[a.message_name]}")
        owners[a.message_name] = a.name


def skipped(schema):
    """The classes of the table that are not generated, with the reason."""
    return [(a, a.skip) for a in getattr(schema, "actions", {}).values() if a.skip is not None]
