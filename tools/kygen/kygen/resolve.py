"""Checks the whole schema and links its names: kinds, bases, policies."""

import os
import re

from .lexer import Token

from .kinds import EnumKind, ItemStateKind, KeyKind, ListKind, RawKind, RecordKind, StringKind, hook_name, is_default, make_kind
from .lexical import INTEGER, parse_integer
from .parser import parse_text

DIRECTIONS = ("both", "to-fe", "to-native", "none", "fe-only")
FIELD_FLAGS = {"convert", "native-only", "fe-only", "if-bit", "absent-when-empty", "list", "nested", "ignore",
               "default", "native", "readonly", "hook"}
RECORD_OPTIONS = {"base", "direction", "list", "nested", "lists", "typed", "absent", "move", "build", "init-ctor",
                  "itemstate", "text", "viewmodel", "guimodel", "twin-ctor", "twin-method", "native-method", "hook",
                  "twin-base", "base-init", "native-ctor", "base-skip"}
HOOKS = ("to-fe", "to-native")
# What a native argument constructor takes: plain values and texts.
NATIVE_CTOR_KINDS = {"string", "enum", "tristate", "bool", "int16", "int32", "int64", "uint16", "uint32", "uint64",
                     "float", "double", "handle", "intptr"}


class Policy:
    """What a record's options say, with the defaults filled in."""

    def __init__(self):
        self.direction = "both"
        self.list = False
        self.list_only = False  # list: only — the list conversions and no single-record ones
        self.nested = None
        self.lists = "kept"
        self.typed = None
        self.absent_default = False
        self.move_lists = False
        self.build = "standard"
        self.init_ctor = set()
        self.itemstate = None
        self.text = None
        self.viewmodel = False
        self.guimodel = None
        self.twin_ctors = []
        self.native_ctors = []
        self.twin_methods = []
        self.native_methods = []
        self.hooks = {}
        self.twin_base_defaults = False
        self.base_inits = []  # (base field, value token): set after the base's constructor
        self.base_skip = []  # base fields that this record's conversions leave out

    @property
    def has_native(self):
        return self.direction != "fe-only"

    @property
    def to_fe(self):
        return self.direction in ("both", "to-fe")

    @property
    def to_native(self):
        return self.direction in ("both", "to-native")


def one_of(option, allowed, what):
    if len(option.values) != 1 or option.values[0] not in allowed:
        raise option.loc.error(f"{what}: say one of {', '.join(allowed)}")
    return option.values[0]


def yes(option, what):
    return one_of(option, ("yes", "no"), what) == "yes"


class Schema:
    def __init__(self, files):
        self.files = files
        self.enums = {}
        self.records = {}
        self.keys = {}
        self.messages = {}
        self.handlers = {}
        for f in files:
            for decl, table in [(e, self.enums) for e in f.enums] + [(r, self.records) for r in f.records] + [
                    (k, self.keys) for k in f.keys] + [(m, self.messages) for m in f.messages] + [
                    (h, self.handlers) for h in f.handlers]:
                for other in (self.enums, self.records, self.keys, self.messages, self.handlers):
                    if decl.name in other:
                        first = other[decl.name]
                        raise decl.loc.error(f"'{decl.name}' is already declared at {first.loc}")
                table[decl.name] = decl
        for k in self.keys.values():
            self.enum(k.target, k.loc)
            self.enum(k.kind, k.loc)
        for e in self.enums.values():
            if not e.members:
                raise e.loc.error(f"enumeration {e.name} has no members")
        for r in self.records.values():
            self.resolve_options(r)
        for r in self.records.values():
            self.check_base_chain(r)
        for r in self.records.values():
            self.resolve_fields(r)
        from .order import check_file_cycles
        check_file_cycles(self)
        from .messages import resolve_all
        resolve_all(self)
        from . import actions
        actions.resolve_all(self)
        from . import handlers
        handlers.resolve_all(self)

    # --- lookups -----------------------------------------------------------
    def enum(self, name, loc):
        if name not in self.enums:
            raise loc.error(f"unknown enumeration '{name}'")
        return self.enums[name]

    def record(self, name, loc):
        if name not in self.records:
            raise loc.error(f"unknown record '{name}'")
        return self.records[name]

    def key(self, name, loc):
        if name not in self.keys:
            raise loc.error(f"unknown key class '{name}'")
        return self.keys[name]

    # --- records -----------------------------------------------------------
    def resolve_options(self, r):
        p = Policy()
        r.policy = p
        for name, option in list(r.options.items()) + [(n, o) for n, os in r.repeated.items() for o in os]:
            if name not in RECORD_OPTIONS:
                raise option.loc.error(f"unknown record option '{name}:'")
        opts = r.options
        if "direction" in opts:
            p.direction = one_of(opts["direction"], DIRECTIONS, "direction")
        if "list" in opts:
            word = one_of(opts["list"], ("yes", "no", "only"), "list")
            p.list = word != "no"
            p.list_only = word == "only"
        if "nested" in opts:
            p.nested = one_of(opts["nested"], ("kept", "required", "filled"), "nested")
        if "lists" in opts:
            p.lists = one_of(opts["lists"], ("kept", "converted"), "lists")
        if "typed" in opts:
            p.typed = one_of(opts["typed"], ("derived", "exact"), "typed")
        if "absent" in opts:
            p.absent_default = one_of(opts["absent"], ("default", "fails"), "absent") == "default"
        if "move" in opts:
            p.move_lists = one_of(opts["move"], ("lists", "copy"), "move") == "lists"
        if "build" in opts:
            p.build = one_of(opts["build"], ("standard", "zero"), "build")
        if "init-ctor" in opts:
            o = opts["init-ctor"]
            allowed = {"native", "twin", "base-only"}
            if not o.values or any(v not in allowed for v in o.values):
                raise o.loc.error("init-ctor: say native, twin and/or base-only")
            p.init_ctor = set(o.values)
        if "itemstate" in opts:
            p.itemstate = one_of(opts["itemstate"], ("nullable", "present"), "itemstate")
        if "viewmodel" in opts:
            p.viewmodel = yes(opts["viewmodel"], "viewmodel")
        if "guimodel" in opts:
            o = opts["guimodel"]
            if len(o.values) != 1 or not o.values[0].quoted:
                raise o.loc.error('guimodel: give the model type name in quotes')
            p.guimodel = str(o.values[0])
        if "twin-base" in opts:
            p.twin_base_defaults = one_of(opts["twin-base"], ("defaults", "plain"), "twin-base") == "defaults"
        if "text" in opts:
            o = opts["text"]
            if not o.values or not o.values[0].quoted:
                raise o.loc.error('text: give the template in quotes, then one field per {N}')
            p.text = (str(o.values[0]), [str(v) for v in o.values[1:]], o.loc)
        for o in r.repeated.get("twin-method", []):
            if len(o.values) != 1 or not o.values[0].quoted:
                raise o.loc.error('twin-method: give the declaration in quotes')
            p.twin_methods.append(str(o.values[0]))
        for o in r.repeated.get("native-method", []):
            if len(o.values) != 1 or not o.values[0].quoted:
                raise o.loc.error('native-method: give the declaration in quotes')
            p.native_methods.append(str(o.values[0]))
        for o in r.repeated.get("hook", []):
            if len(o.values) != 2 or o.values[0] not in HOOKS:
                raise o.loc.error(f"hook: say {' or '.join(HOOKS)} and the function's name")
            if o.values[0] in p.hooks:
                raise o.loc.error(f"hook {o.values[0]} given twice")
            p.hooks[o.values[0]] = str(o.values[1])
        for o in r.repeated.get("twin-ctor", []):
            p.twin_ctors.append(o)
        for o in r.repeated.get("native-ctor", []):
            p.native_ctors.append(o)
        if "base" in opts:
            o = opts["base"]
            if not o.values:
                raise o.loc.error("base: name the base record (or none)")
            if o.values[0] != "none":
                r.base = self.record(o.values[0], o.loc)
            for v in o.values[1:]:
                if v in ("whole", "itemstate", "none"):
                    r.base_convert = v
                elif v in ("defaults", "nodefaults"):
                    r.base_build = v
                else:
                    raise o.loc.error(f"base: '{v}' is neither whole, itemstate, none, defaults nor nodefaults")
        if p.itemstate and p.direction not in ("both",):
            raise opts["itemstate"].loc.error("an item-state base converts both ways through its functions")
        if p.absent_default and not p.to_native:
            raise opts["absent"].loc.error("absent: default needs a front-end-to-native conversion")

    def check_base_chain(self, r):
        seen = {r.name}
        b = r.base
        while b is not None:
            if b.name in seen:
                raise r.loc.error(f"record {r.name} is its own base")
            seen.add(b.name)
            b = b.base
        if r.base is not None:
            if r.base_convert == "itemstate" and not self.item_state_root(r.base):
                raise r.options["base"].loc.error("base ... itemstate needs a base derived from KySItemInfoBase")
            if r.base_build == "nodefaults" and "native" not in r.base.policy.init_ctor:
                raise r.options["base"].loc.error(
                    f"base {r.base.name} nodefaults needs 'init-ctor: native' on {r.base.name}")
            if r.policy.twin_base_defaults and "twin" not in r.base.policy.init_ctor:
                raise r.options["twin-base"].loc.error(
                    f"twin-base: defaults needs 'init-ctor: twin' on {r.base.name}")
            converts_base = r.base_convert == "whole" and not r.base.policy.itemstate
            for side, wanted, has in (("native-to-front-end", r.policy.to_fe, r.base.policy.to_fe),
                                      ("front-end-to-native", r.policy.to_native, r.base.policy.to_native)):
                if converts_base and wanted and not has:
                    raise r.options["base"].loc.error(
                        f"base {r.base.name} has no {side} conversion; say 'base: {r.base.name} none' "
                        "or give the base that direction")
            if r.base.policy.direction == "fe-only" and r.policy.has_native:
                raise r.options["base"].loc.error(f"base {r.base.name} exists only on the front-end side")

    def item_state_root(self, r):
        while r is not None:
            if r.name == "KySItemInfoBase":
                return True
            r = r.base
        return False

    def resolve_fields(self, r):
        p = r.policy
        for f in r.fields:
            f.kind_impl = make_kind(self, f.kind, f.loc)
            for flag in f.flags:
                if flag not in FIELD_FLAGS:
                    raise f.loc.error(f"unknown field flag '{flag}'")
            self.check_flags(r, f)
            if f.flags.get("native-only") or isinstance(f.kind_impl, RawKind):
                f.flags["native-only"] = True
                if not is_default(f.twin):
                    raise f.loc.error("a native-only member has no twin default ('-')")
            if f.flags.get("fe-only") or p.direction == "fe-only":
                if not is_default(f.native) and p.direction != "fe-only":
                    raise f.loc.error("a front-end-only field has no native default ('-')")
            if self.on_native(r, f):
                hook = hook_name(f.native)
                if hook is not None:
                    if not hook.isidentifier():
                        raise f.loc.error(f"hook '{hook}' is not a C++ name")
                    if f.kind.name in ("record", "itemstate", "key", "list", "raw"):
                        raise f.loc.error(f"a {f.kind.name} member takes no default from a hook")
                else:
                    f.kind_impl.native_init(f.native, f.loc)
                    if f.kind_impl.native_body("m", f.native, f.loc) and p.build == "zero":
                        raise f.loc.error(
                            "a record built with 'build: zero' cannot give a key or nested record this default")
            elif not is_default(f.native) and p.direction != "fe-only":
                raise f.loc.error("a front-end-only field has no native default ('-')")
            if self.on_twin(r, f):
                f.kind_impl.twin_init(f.twin, f.loc)
                if "twin" in p.init_ctor and self.on_native(r, f):
                    f.kind_impl.twin_init(f.native, f.loc)
        nested = [f for f in r.fields if isinstance(f.kind_impl, RecordKind) and self.converts_to_native(r, f)]
        if nested and p.nested is None and any("nested" not in f.flags for f in nested):
            raise nested[0].loc.error(
                f"record {r.name} converts nested records to native: say 'nested: kept', 'required' or 'filled'")
        for f in r.fields:
            k = f.kind_impl
            elem = k.element if isinstance(k, ListKind) else k
            if isinstance(elem, RecordKind):
                target = elem.record
                if target.policy.direction == "fe-only" and self.on_native(r, f):
                    raise f.loc.error(f"record {target.name} exists only on the front-end side")
                if isinstance(k, ListKind) and not target.policy.list and self.converts(r, f):
                    raise f.loc.error(f"record {target.name} is not declared 'list: yes'")
                if not isinstance(k, ListKind) and target.policy.list_only and self.converts(r, f):
                    raise f.loc.error(f"record {target.name} converts only as a list ('list: only')")
                if self.converts_to_fe(r, f) and not target.policy.to_fe:
                    raise f.loc.error(f"record {target.name} has no native-to-front-end conversion")
                if self.converts_to_native(r, f) and not target.policy.to_native:
                    raise f.loc.error(f"record {target.name} has no front-end-to-native conversion")
        for o in p.twin_ctors:
            self.resolve_twin_ctor(r, o)
        for o in p.native_ctors:
            self.resolve_native_ctor(r, o)
        if "base-init" in r.options:
            self.resolve_base_init(r, r.options["base-init"])
        if "base-skip" in r.options:
            self.resolve_base_skip(r, r.options["base-skip"])
        if p.text:
            template, args, loc = p.text
            for a in args:
                name = a[:-6] if a.endswith(".Count") else a
                f = self.field_of(r, name)
                if f is None:
                    raise loc.error(f"text: record {r.name} has no field '{name}'")
                if not self.on_twin(r, f):
                    raise loc.error(f"text: field '{name}' has no twin")
                if a.endswith(".Count") and not isinstance(f.kind_impl, ListKind):
                    raise loc.error(f"text: '{a}' needs a list field")
            used = {int(m) for m in re.findall(r"\{([0-9]+)\}", template)}
            if used and max(used) >= len(args):
                raise loc.error(f"text: the template uses {{{max(used)}}} but names {len(args)} fields")

    def field_of(self, r, name):
        while r is not None:
            for f in r.fields:
                if f.name == name:
                    return f
            r = r.base
        return None

    def resolve_base_init(self, r, o):
        if r.base is None:
            raise o.loc.error("base-init: the record has no base")
        if r.policy.build == "zero":
            raise o.loc.error("base-init: a record built with 'build: zero' has no constructor to set it in")
        if not o.values:
            raise o.loc.error("base-init: give FIELD=VALUE settings of base members")
        for v in o.values:
            name, eq, value = v.partition("=")
            f = self.field_of(r.base, name)
            if f is None or not eq or not self.on_native(r.base, f):
                raise o.loc.error(f"base-init: '{v}' sets no native member of {r.base.name} (FIELD=VALUE)")
            if f.kind_impl is None:
                f.kind_impl = make_kind(self, f.kind, f.loc)
            token = _token(value)
            if f.kind_impl.native_init(token, o.loc) is None:
                raise o.loc.error(f"base-init: '{v}' needs a value")
            r.policy.base_inits.append((f, token))

    def resolve_base_skip(self, r, o):
        b = r.base
        if b is None or r.base_convert != "whole" or b.policy.itemstate:
            raise o.loc.error("base-skip: needs a record base that converts whole (not an item-state base)")
        if not o.values:
            raise o.loc.error("base-skip: name the base fields that the conversions leave out")
        for v in o.values:
            if not any(f.name == v for f in b.fields):
                raise o.loc.error(f"base-skip: {b.name} has no field '{v}' of its own")
        r.policy.base_skip = [str(v) for v in o.values]

    def resolve_twin_ctor(self, r, o):
        params, sets = [], []
        for v in o.values:
            name, eq, value = v.partition("=")
            f = self.field_of(r, name)
            if f is None or not self.on_twin(r, f):
                raise o.loc.error(f"twin-ctor: record {r.name} has no twin field '{name}'")
            if eq:
                f.kind_impl.twin_init(_token(value), o.loc)
                sets.append((f, _token(value)))
            else:
                params.append(f)
        o.params = params
        o.sets = sets

    def resolve_native_ctor(self, r, o):
        """native-ctor: FIELD[:PARAMETER] ...: the arguments, stored in the record's own fields."""
        if not r.policy.has_native:
            raise o.loc.error(f"native-ctor: record {r.name} has no native side")
        if not o.values:
            raise o.loc.error("native-ctor: name the fields the constructor takes, in order")
        params = []
        for v in o.values:
            name, _, param = str(v).partition(":")
            f = next((g for g in r.fields if g.name == name), None)
            if f is None or not self.on_native(r, f):
                raise o.loc.error(f"native-ctor: record {r.name} has no native field '{name}' of its own")
            if f.kind.name not in NATIVE_CTOR_KINDS:
                raise o.loc.error(f"native-ctor: '{name}' is a {f.kind.name}; the constructor takes plain values")
            if any(g is f for g, _ in params):
                raise o.loc.error(f"native-ctor: '{name}' given twice")
            param = param or name
            if not param.isidentifier():
                raise o.loc.error(f"native-ctor: parameter '{param}' is not a C++ name")
            params.append((f, param))
        o.params = params

    def check_flags(self, r, f):
        flags = f.flags
        if "convert" in flags and flags["convert"] not in ("none", "to-fe", "to-native"):
            raise f.loc.error("convert=: say none, to-fe or to-native")
        if "list" in flags:
            if not isinstance(f.kind_impl, ListKind):
                raise f.loc.error("list= applies to list fields only")
            if flags["list"] not in ("kept", "converted"):
                raise f.loc.error("list=: say kept or converted")
        if "nested" in flags:
            if isinstance(f.kind_impl, KeyKind):
                if flags["nested"] != "required":
                    raise f.loc.error("nested= of a key: say required")
            elif not isinstance(f.kind_impl, (RecordKind, ItemStateKind)):
                raise f.loc.error("nested= applies to nested records, item states and keys only")
            if isinstance(f.kind_impl, ItemStateKind) and flags["nested"] not in ("kept", "filled"):
                raise f.loc.error("nested= of an item state: say kept or filled")
            if flags["nested"] not in ("kept", "required", "filled"):
                raise f.loc.error("nested=: say kept, required or filled")
        if "native" in flags:
            if not isinstance(f.kind_impl, EnumKind) or flags["native"] != "int32":
                raise f.loc.error("native=int32 applies to enumeration fields only (held as a plain int32)")
            f.kind_impl.held = "int32_t"
        if "absent-when-empty" in flags and not isinstance(f.kind_impl, ListKind):
            raise f.loc.error("absent-when-empty applies to list fields only")
        if "if-bit" in flags:
            if not isinstance(f.kind_impl, StringKind):
                raise f.loc.error("if-bit= applies to string fields only")
            word, _, mask = str(flags["if-bit"]).partition(":")
            owner = next((g for g in r.fields if g.name == word), None)
            if owner is None or r.fields.index(owner) > r.fields.index(f):
                raise f.loc.error(f"if-bit=: '{word}' is no earlier field of {r.name}")
            if owner.kind.name not in ("uint32", "int32", "uint16", "uint64"):
                raise f.loc.error(f"if-bit=: '{word}' is not an integer field")
            if not INTEGER.match(mask) or parse_integer(mask, f.loc) <= 0:
                raise f.loc.error("if-bit=: give FIELD:MASK with a positive mask")
            flags["if-bit"] = (word, parse_integer(mask, f.loc))
        if flags.get("readonly"):
            if flags["readonly"] is not True or self.converts_to_fe(r, f) or not self.on_twin(r, f):
                raise f.loc.error("readonly applies to twin fields that no conversion writes")
            if f.kind_impl.twin_init(f.twin, f.loc) is None:
                raise f.loc.error("a readonly field needs its twin default (the constructor makes it)")
        if "hook" in flags:
            name = flags["hook"]
            if name is True or not str(name).isidentifier():
                raise f.loc.error("hook= needs the C++ name of the hand-written conversion")
            if not self.converts(r, f):
                raise f.loc.error("hook= applies to a field that converts")
        if flags.get("native-only") and flags.get("fe-only"):
            raise f.loc.error("a field cannot be native-only and fe-only")
        for name in ("ignore", "default"):
            if name in flags and flags[name] is True:
                raise f.loc.error(f"{name}= needs a value")
            if name == "ignore" and name in flags and "::" in str(flags[name]):
                # A member of another enumeration names the field's no-value.
                ename, _, member = str(flags[name]).partition("::")
                if self.enum(ename, f.loc).member(member) is None:
                    raise f.loc.error(f"ignore=: '{member}' is no member of {ename}")
            elif name in flags:
                f.kind_impl.twin_init(_token(flags[name]), f.loc)

    # --- which side and direction a field is on ----------------------------
    def on_native(self, r, f):
        return r.policy.has_native and not f.flags.get("fe-only")

    def on_twin(self, r, f):
        return not f.flags.get("native-only")

    def converts(self, r, f):
        return self.converts_to_fe(r, f) or self.converts_to_native(r, f)

    def converts_to_fe(self, r, f):
        if "convert" in f.flags and f.flags["convert"] != "to-fe":
            return False
        return r.policy.to_fe and self.on_native(r, f) and self.on_twin(r, f)

    def converts_to_native(self, r, f):
        if "convert" in f.flags and f.flags["convert"] != "to-native":
            return False
        return r.policy.to_native and self.on_native(r, f) and self.on_twin(r, f)


def _token(text):
    """A flag's or a setting's value as the lexer would have read it."""
    quoted = len(text) >= 2 and text[0] == '"' and text[-1] == '"'
    t = Token(text[1:-1] if quoted else text)
    t.quoted = quoted
    return t


def load(schema_dir):
    """Reads every *.schema file below schema_dir, in a fixed order."""
    files = []
    for root, dirs, names in os.walk(schema_dir):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(".schema"):
                full = os.path.join(root, name)
                rel = os.path.relpath(full, schema_dir).replace(os.sep, "/")
                with open(full, encoding="utf-8") as fh:
                    files.append(parse_text(rel, fh.read(), display=full))
    files.sort(key=lambda f: f.path)
    return Schema(files)


def load_texts(texts):
    """Builds a schema from {path: text}; used by the tests."""
    return Schema([parse_text(path, text) for path, text in sorted(texts.items())])
