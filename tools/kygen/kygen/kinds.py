"""One emitter per field kind.

Each kind says how its field looks on both sides (types and defaults) and what
its two conversions write. The conversion rules themselves live in the
hand-written helpers of src/marshal; a kind only calls them.
"""

import re

from .cpp import double_literal, int_literal, wide_literal
from .lexer import Token
from .lexical import INTEGER, parse_integer

INTEGER_TYPES = {
    "int16": "int16_t",
    "int32": "int32_t",
    "int64": "int64_t",
    "uint16": "uint16_t",
    "uint32": "uint32_t",
    "uint64": "uint64_t",
}


def is_default(token):
    return token == "-" and not token.quoted


def field_name(record, field):
    """The Rules::FieldName that errors of this field name."""
    return f'Rules::FieldName{{L"{record.name}", L"{field.name}"}}'


def hook_name(token):
    if not token.quoted and token.startswith("hook:"):
        return token[5:]
    return None


class Kind:
    """The common part: a value copied both ways."""

    # Whether an element of this kind may sit in a list field.
    list_element = False

    def __init__(self, schema, spec, loc):
        self.schema = schema
        self.spec = spec
        self.loc = loc

    # --- types -------------------------------------------------------------
    def native_type(self):
        raise NotImplementedError

    def twin_type(self):
        raise NotImplementedError

    def native_deps(self):
        """Declarations (enums, records, keys) the native type needs."""
        return []

    def twin_deps(self):
        return self.native_deps()

    # --- defaults ----------------------------------------------------------
    def native_init(self, token, loc):
        """The initialiser of the native member, or None for its default."""
        if is_default(token):
            return None
        return self.literal(token, loc, native=True)

    def native_body(self, member, token, loc):
        """Statements of the native constructor body (keys need them)."""
        return []

    def native_zero(self):
        """The value an all-zero member has (for the init-with-defaults form)."""
        return "{}"

    def twin_init(self, token, loc):
        if is_default(token):
            return None
        hook = hook_name(token)
        if hook is not None:
            if not hook.isidentifier():
                raise loc.error(f"hook '{hook}' is not a C++ name")
            # The same value the native constructor takes (say, the thread id).
            return f"::KyNativeHooks::{hook}()"
        return self.literal(token, loc, native=False)

    def literal(self, token, loc, native):
        raise loc.error(f"kind {self.spec} takes no default other than '-'")

    def hook_type(self):
        """The return type of a default-value hook for this kind."""
        return self.native_type()

    # --- conversions -------------------------------------------------------
    def to_fe(self, n, t):
        return [f"{t} = {n};"]

    def to_native(self, t, n, record, field):
        return [f"{n} = {t};"]

    def text_form(self, expr):
        return f"Rules::TextFormOf({expr})"

    # --- list elements -----------------------------------------------------
    def elem_native(self):
        """The native element type of a list of this kind."""
        return self.native_type()

    def elem_twin(self):
        """The twin element type of a list of this kind."""
        return self.twin_type()


class IntegerKind(Kind):
    list_element = True

    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.ctype = INTEGER_TYPES[spec.name]

    def native_type(self):
        return self.ctype

    def twin_type(self):
        return self.ctype

    def literal(self, token, loc, native):
        if token.quoted:
            raise loc.error(f"'{token}' is not an integer")
        value = parse_integer(token, loc)
        bits = int(re.search(r"[0-9]+", self.ctype).group())
        signed = not self.ctype.startswith("u")
        low, high = (-(2 ** (bits - 1)), 2 ** (bits - 1)) if signed else (0, 2 ** bits)
        if not low <= value < high:
            raise loc.error(f"{value} does not fit {self.spec}")
        return int_literal(value, self.ctype)

    # List elements: the value as it is on both sides.
    def elem_native(self):
        return self.ctype

    def elem_twin(self):
        return self.ctype

    def list_to_fe(self, expr):
        return f"Rules::ValueListToFrontEnd<{self.ctype}>({expr})"

    def list_to_native(self, expr):
        return f"Rules::ValueListToNative<{self.ctype}, {self.ctype}>({expr}, ctx, false)"

    def list_into_native(self, expr, target, record, field):
        return f"Rules::ValueListIntoNative<{self.ctype}, {self.ctype}>({expr}, {target}, ctx, false)"

    def list_absent_fails(self):
        return False


class FloatKind(Kind):
    def native_type(self):
        return "double" if self.spec.name == "double" else "float"

    twin_type = native_type

    def literal(self, token, loc, native):
        if token.quoted:
            raise loc.error(f"'{token}' is not a floating value")
        return double_literal(token, loc, self.native_type())


class BoolKind(Kind):
    def native_type(self):
        return "bool"

    twin_type = native_type

    def literal(self, token, loc, native):
        if token.quoted or token not in ("true", "false"):
            raise loc.error(f"a boolean default is true or false, not '{token}'")
        return str(token)

    def to_fe(self, n, t):
        # Any non-zero byte reads as true.
        return [f"{t} = {n} ? true : false;"]


class HandleKind(Kind):
    """A pointer-sized handle or opaque pointer (native) and integer (twin)."""

    def native_type(self):
        return "void*" if self.spec.name == "handle" else "intptr_t"

    def twin_type(self):
        return "intptr_t"

    def literal(self, token, loc, native):
        if token.quoted or parse_integer(token, loc) != 0:
            raise loc.error("a handle's default is 0")
        return "nullptr" if native and self.spec.name == "handle" else "0"

    def native_zero(self):
        return "nullptr" if self.spec.name == "handle" else "0"

    def to_fe(self, n, t):
        if self.spec.name == "handle":
            return [f"{t} = reinterpret_cast<intptr_t>({n});"]
        return [f"{t} = {n};"]

    def to_native(self, t, n, record, field):
        if self.spec.name == "handle":
            return [f"{n} = reinterpret_cast<void*>({t});"]
        return [f"{n} = {t};"]


class EnumKind(Kind):
    list_element = True

    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.enum = schema.enum(spec.arg, loc)
        # The integer type of a native member that holds the values as a plain
        # integer (field flag native=int32); None: the enumeration itself.
        self.held = None

    def native_type(self):
        if self.held:
            return self.held
        return f"::{self.enum.name}"

    def twin_type(self):
        return f"Consts::{self.enum.name}"

    def native_deps(self):
        return [self.enum]

    def literal(self, token, loc, native):
        scope = f"::{self.enum.name}" if native else f"Consts::{self.enum.name}"
        if not token.quoted and INTEGER.match(token):
            value = parse_integer(token, loc)
            if not -(2 ** 31) <= value < 2 ** 31:
                raise loc.error(f"{value} does not fit a 32-bit enumeration")
            if native and self.held:
                return int_literal(value, self.held)
            return f"static_cast<{scope}>({value})"
        member = self.enum.member(token)
        if member is None or token.quoted:
            raise loc.error(f"'{token}' is no member of {self.enum.name} (give a member or a number)")
        if native and self.held:
            return f"static_cast<{self.held}>({scope}::{member.name})"
        return f"{scope}::{member.name}"

    def to_fe(self, n, t):
        return [f"{t} = static_cast<{self.twin_type()}>({n});"]

    def to_native(self, t, n, record, field):
        return [f"{n} = static_cast<{self.native_type()}>({t});"]

    def list_to_fe(self, expr):
        return f"Rules::ValueListToFrontEnd<{self.twin_type()}>({expr})"

    def list_to_native(self, expr):
        return f"Rules::ValueListToNative<{self.native_type()}, {self.twin_type()}>({expr}, ctx, true)"

    def list_into_native(self, expr, target, record, field):
        return f"Rules::ValueListIntoNative<{self.native_type()}, {self.twin_type()}>({expr}, {target}, ctx, true)"

    def list_absent_fails(self):
        return True


class TristateKind(Kind):
    WORDS = {"unset": 0, "true": 1, "false": -1}

    def native_type(self):
        return "KyCTristate"

    def twin_type(self):
        return "std::optional<bool>"

    def literal(self, token, loc, native):
        if token.quoted:
            raise loc.error(f"a tristate default is unset, true, false or a number, not '{token}'")
        if token in self.WORDS:
            value = self.WORDS[token]
        elif INTEGER.match(token):
            value = parse_integer(token, loc)
        else:
            raise loc.error(f"a tristate default is unset, true, false or a number, not '{token}'")
        if native:
            return f"KyCTristate({value})"
        if value == 0:
            return "std::nullopt"
        return "true" if value > 0 else "false"

    def to_fe(self, n, t):
        return [f"{t} = Rules::TristateToFrontEnd({n});"]

    def to_native(self, t, n, record, field):
        return [f"{n} = Rules::TristateToNative({t});"]


class StringKind(Kind):
    list_element = True

    def native_type(self):
        return "CString"

    def twin_type(self):
        return "fe::String"

    def literal(self, token, loc, native):
        if token.quoted:
            if native:
                return f"CString({wide_literal(token)})" if token else None
            return f"fe::String({wide_literal(token)})"
        if token == "ignore":
            return "KySStringTemplates::GetIgnore()"
        raise loc.error(f"a string default is \"\", \"text\" or ignore, not '{token}'")

    def native_init(self, token, loc):
        if is_default(token):
            return None
        return self.literal(token, loc, native=True)

    def uses_ignore(self, token):
        return not token.quoted and token == "ignore"

    def to_fe(self, n, t):
        return [f"{t} = Rules::TextToFrontEnd({n});"]

    def to_native(self, t, n, record, field):
        bit = field.flags.get("if-bit")
        if bit:
            word, mask = bit
            return [
                f"if ((t.{word} & {mask}u) != 0)",
                f"  Rules::TextToNative({t}, {n}, ctx);",
                "else",
                f"  {n}.Empty();",
            ]
        return [f"Rules::TextToNative({t}, {n}, ctx);"]

    def elem_native(self):
        return "CString"

    def elem_twin(self):
        return "fe::String"

    def list_to_fe(self, expr):
        return f"Rules::TextListToFrontEnd({expr})"

    def list_to_native(self, expr):
        return f"Rules::TextListToNative({expr}, ctx)"

    def list_into_native(self, expr, target, record, field):
        return f"Rules::TextListIntoNative({expr}, {target}, ctx)"

    def list_absent_fails(self):
        return False


class RecordKind(Kind):
    list_element = True

    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.record = schema.record(spec.arg, loc)

    def native_type(self):
        return f"::{self.record.name}"

    def twin_type(self):
        return f"fe::Ref<Consts::{self.record.name}>"

    def native_deps(self):
        return [self.record]

    def native_init(self, token, loc):
        self.settings(token, loc)
        return None

    def settings(self, token, loc):
        """MEMBER=VALUE,...: members of the nested record's own default set afterwards."""
        if is_default(token):
            return []
        out = []
        for part in str(token).split(",") if not token.quoted else ["?"]:
            name, eq, value = part.partition("=")
            f = self.schema.field_of(self.record, name)
            if f is None or not eq or not self.schema.on_native(self.record, f) or f.kind.name in (
                    "record", "itemstate", "key", "list", "raw"):
                raise loc.error(f"a nested record's native default is '-' or MEMBER=VALUE settings of plain "
                                f"members of {self.record.name}, not '{token}'")
            if f.kind_impl is None:
                f.kind_impl = make_kind(self.schema, f.kind, f.loc)
            init = f.kind_impl.native_init(Token(value), loc)
            if init is None:
                raise loc.error(f"'{part}' needs a value")
            out.append((f.name, init))
        return out

    def native_body(self, member, token, loc):
        # Built by its own default constructor, then these members set.
        return [f"{member}.{name} = {init};" for name, init in self.settings(token, loc)]

    def twin_init(self, token, loc):
        if is_default(token):
            return None
        if token == "new" and not token.quoted:
            return f"fe::New<Consts::{self.record.name}>()"
        raise loc.error(f"a nested record's twin default is '-' or new, not '{token}'")

    def to_fe(self, n, t):
        return [f"{t} = Marshal<::{self.record.name}>::ToFrontEnd({n});"]

    def to_native(self, t, n, record, field):
        policy = field.flags.get("nested") or record.policy.nested
        # A twin of a derived class is the type error of this field.
        conv = f"Rules::NestedIntoNative<::{self.record.name}>({t}.get(), {n}, ctx, {field_name(record, field)});"
        if policy == "kept":
            return [f"if ({t})", f"  {conv}"]
        lines = []
        if policy == "filled":
            # The caller sees its object changed: the new twin stays in its field.
            lines += [f"if (!{t})", f"  {t} = fe::New<Consts::{self.record.name}>();"]
        return lines + [conv]

    def list_to_fe(self, expr):
        return f"Marshal<::{self.record.name}>::ListToFrontEnd({expr})"

    def list_to_native(self, expr, record=None, field=None):
        if field is None:
            return f"Marshal<::{self.record.name}>::ListToNative({expr}, ctx)"
        # An element of a derived class is the type error of this field.
        return f"Marshal<::{self.record.name}>::ListToNative({expr}, ctx, &kField{field.name})"

    def list_into_native(self, expr, target, record, field):
        return f"Rules::ListIntoNative<::{self.record.name}>({expr}, {target}, ctx, &kField{field.name})"

    def list_absent_fails(self):
        return True

    def is_tree_of(self, record):
        return self.record is record


class ItemStateKind(Kind):
    """An embedded KySItemInfoBase."""

    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.record = schema.record("KySItemInfoBase", loc)

    def native_type(self):
        return "::KySItemInfoBase"

    def twin_type(self):
        return "fe::Ref<Consts::KySItemInfoBase>"

    def native_deps(self):
        return [self.record]

    def native_init(self, token, loc):
        if is_default(token):
            return None
        if token == "false" and not token.quoted:
            # Built without the item defaults: eMA_None, unset, unset, unset, no highlight.
            return "::KySItemInfoBase(false)"
        raise loc.error(f"an item state's native default is '-' or false, not '{token}'")

    def twin_init(self, token, loc):
        if is_default(token):
            return None
        if token == "new" and not token.quoted:
            return "fe::New<Consts::KySItemInfoBase>()"
        raise loc.error(f"an item state's twin default is '-' or new, not '{token}'")

    def to_fe(self, n, t):
        return [
            f"if (!{t})",
            f"  {t} = fe::New<Consts::KySItemInfoBase>();",
            f"MarshalKySItemInfoBaseToFrontEnd({n}, {t}.get());",
        ]

    def to_native(self, t, n, record, field):
        lines = []
        if field.flags.get("nested") == "filled":
            # Stored into the caller's object first, then written from it.
            lines += [f"if (!{t})", f"  {t} = fe::New<Consts::KySItemInfoBase>();"]
        return lines + [f"MarshalKySItemInfoBaseToNative({t}.get(), &{n});"]


class KeyKind(Kind):
    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.key = schema.key(spec.arg, loc)

    def native_type(self):
        return f"::{self.key.name}"

    def twin_type(self):
        return f"fe::Ref<Consts::{self.key.name}>"

    def native_deps(self):
        return [self.key]

    def native_init(self, token, loc):
        self.check_native(token, loc)
        return None

    def check_native(self, token, loc):
        if is_default(token) or (token == "init" and not token.quoted):
            return None
        if not token.quoted and token.startswith("number:"):
            enum = self.schema.enum(self.key.target, loc)
            member = enum.member(token[7:])
            if member is None:
                raise loc.error(f"'{token[7:]}' is no member of {enum.name}")
            return member
        raise loc.error(f"a key's native default is '-', init or number:TARGET, not '{token}'")

    def native_body(self, member, token, loc):
        target = self.check_native(token, loc)
        if token == "init":
            # Built by the base constructor and then Init(0, 0, "").
            return [f"{member}.Init(0, 0, CString(L\"\"));"]
        if target is not None:
            # The generic constructor (target, 0, 0u): the id reads "0".
            return [f"{member}.Init(static_cast<int>(::{self.key.target}::{target.name}), 0, 0u);"]
        return []

    def twin_init(self, token, loc):
        if is_default(token):
            return None
        if token == "new" and not token.quoted:
            return f"fe::New<Consts::{self.key.name}>()"
        raise loc.error(f"a key's twin default is '-' or new, not '{token}'")

    def to_fe(self, n, t):
        return [f"{t} = Marshal<::{self.key.name}>::ToFrontEnd({n});"]

    def to_native(self, t, n, record, field):
        if field.flags.get("nested") == "required":
            # A key that the key's conversion refuses fails the record: absent
            # as that conversion says, another class as the type error of this field.
            return [
                f"Rules::CopyKey(Rules::NestedToNative<::{self.key.name}>({t}.get(), ctx, "
                f"{field_name(record, field)}), {n});",
            ]
        fails = "true" if self.key.absent == "fail" else "false"
        return [f"Rules::KeyIntoNative<::{self.key.name}, {fails}>({t}.get(), {n}, ctx);"]

    def text_form(self, expr):
        return f"Rules::TextFormOf(static_cast<const fe::Object*>({expr}.get()))"


class ListKind(Kind):
    def __init__(self, schema, spec, loc):
        super().__init__(schema, spec, loc)
        self.element = make_kind(schema, spec.arg, loc)
        if not self.element.list_element:
            raise loc.error(f"a list of {spec.arg} cannot be declared (records, strings, enumerations, integers)")

    def native_type(self):
        return f"NqList<{self.element.elem_native()}>"

    def twin_type(self):
        return f"fe::Ref<fe::List<{self.element.elem_twin()}>>"

    def native_deps(self):
        return self.element.native_deps()

    def twin_init(self, token, loc):
        if is_default(token):
            return None
        if token == "new" and not token.quoted:
            return f"fe::New<fe::List<{self.element.elem_twin()}>>()"
        raise loc.error(f"a list's twin default is '-' or new, not '{token}'")

    def to_fe(self, n, t):
        conv = f"{t} = {self.element.list_to_fe(n)};"
        return [conv]

    def to_fe_field(self, n, t, field):
        if field.flags.get("absent-when-empty"):
            return [f"if ({n}.GetCount() != 0)", f"  {self.to_fe(n, t)[0]}"]
        return self.to_fe(n, t)

    def to_native(self, t, n, record, field):
        policy = field.flags.get("list") or record.policy.lists
        # Written straight into the record's own list.
        conv = self.element.list_into_native(f"{t}.get()", n, record, field)
        where = []
        if isinstance(self.element, RecordKind):
            where = [f"static constexpr Rules::FieldName kField{field.name} = {field_name(record, field)};"]
        if policy == "converted":
            # Converted also when absent: records and enumerations fail there.
            return where + [f"{conv};"]
        return where + [f"if ({t})", f"  {conv};"]

    def text_form(self, expr):
        raise self.loc.error("a list field can only appear in a text form as FIELD.Count")


class RawKind(Kind):
    """A native-only member with a raw C++ type, such as a block of words."""

    def native_type(self):
        return self.spec.arg

    def twin_type(self):
        raise self.loc.error("a raw member has no twin")

    def native_init(self, token, loc):
        if is_default(token) or token == "0":
            return "{}"
        raise loc.error("a raw member's default is '-' (all zero)")


KINDS = {
    "string": StringKind,
    "tristate": TristateKind,
    "bool": BoolKind,
    "float": FloatKind,
    "double": FloatKind,
    "handle": HandleKind,
    "intptr": HandleKind,
    "enum": EnumKind,
    "record": RecordKind,
    "itemstate": ItemStateKind,
    "key": KeyKind,
    "list": ListKind,
    "raw": RawKind,
}
for _name in INTEGER_TYPES:
    KINDS[_name] = IntegerKind

NEEDS_ARG = {"enum", "record", "key", "raw"}


def make_kind(schema, spec, loc):
    cls = KINDS.get(spec.name)
    if cls is None:
        raise loc.error(f"unknown kind '{spec}' (string, enum:E, tristate, bool, int16..uint64, float, double, "
                        "handle, intptr, record:R, itemstate, key:K, list<...>, raw:TYPE)")
    if spec.name in NEEDS_ARG and not spec.arg:
        raise loc.error(f"kind '{spec.name}' needs a type: {spec.name}:NAME")
    if spec.name not in NEEDS_ARG and spec.name != "list" and spec.arg:
        raise loc.error(f"kind '{spec.name}' takes no type")
    return cls(schema, spec, loc)


def value_to_native(kind, expr, record=None, field=None):
    """The native argument that a front-end value or field gives, in ctx."""
    if isinstance(kind, StringKind):
        return f"Actions::TextToNative({expr}, ctx)"
    if isinstance(kind, EnumKind):
        return f"static_cast<{kind.native_type()}>({expr})"
    if isinstance(kind, TristateKind):
        return f"Rules::TristateToNative({expr})"
    if isinstance(kind, RecordKind):
        # An absent record is the null-reference error, one of a derived class the type error.
        return f"Rules::NestedToNative<::{kind.record.name}>({expr}.get(), ctx, {field_name(record, field)})"
    if isinstance(kind, ListKind):
        # Rule C: an absent list of records fails, a list of another class gives an empty one.
        return f"*{kind.element.list_to_native(f'{expr}.get()')}"
    return expr
