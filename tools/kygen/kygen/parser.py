"""Reads schema files into declarations, keeping every line number.

A schema file is a sequence of blocks. A block starts with a line in the first
column and holds the indented lines below it:

    enum NAME [flags]
        MEMBER VALUE

    record NAME
        option: VALUE...
        FIELD KIND NATIVE TWIN [FLAG...]

    key NAME TARGET-ENUM KIND-ENUM [absent=default|fail]

    messages
        MESSAGE PAYLOAD LIBRARY DATA ROUTE [FLAG...]   (see messages.py)

    actions
        CLASS PATH [FLAG...]                           (see actions.py)

    handlers
        HANDLER RECORD MESSAGE BUILT-FROM RUN-TIME SHAPE [FLAG...]   (see handlers.py)
"""

from .actions import parse_action_line
from .errors import Location
from .handlers import parse_handler_line
from .lexer import tokenize
from .lexical import check_ident, parse_integer, parse_kind
from .messages import parse_message_line
from .model import Enum, Field, Key, Member, Option, Record, SchemaFile

# Options that a record may state more than once.
REPEATABLE = {"twin-ctor", "twin-method", "native-method", "native-ctor", "hook"}


def parse_flags(tokens, loc):
    flags = {}
    for t in tokens:
        name, eq, value = t.partition("=")
        if not name:
            raise loc.error(f"flag '{t}' has no name")
        if name in flags:
            raise loc.error(f"flag '{name}' given twice")
        flags[name] = value if eq else True
    return flags


class MessageTable:
    """The open 'messages' block: its lines go to the file's messages."""

    def __init__(self, loc):
        self.loc = loc


class ActionTable(MessageTable):
    """The open 'actions' block: its lines go to the file's actions."""


class HandlerTable(MessageTable):
    """The open 'handlers' block: its lines go to the file's handlers."""


class Parser:
    def __init__(self, path, text, display=None):
        # Messages name the file as the user gave it; the area comes from the
        # path inside the schema folder.
        self.path = display or path
        self.lines = text.splitlines()
        area = path.rsplit(".", 1)[0]
        self.file = SchemaFile(path=path, area=area)
        self.block = None

    def parse(self):
        for number, raw in enumerate(self.lines, start=1):
            loc = Location(self.path, number)
            if "\t" in raw[: len(raw) - len(raw.lstrip())]:
                raise loc.error("indent with blanks, not tabs")
            tokens = tokenize(raw, loc)
            if not tokens:
                continue
            if raw[0] not in " ":
                self.start_block(tokens, loc)
            elif self.block is None:
                raise loc.error("an indented line outside any block")
            else:
                self.body_line(tokens, loc)
        return self.file

    def start_block(self, tokens, loc):
        head = tokens[0]
        if head == "enum":
            if len(tokens) < 2:
                raise loc.error("enum needs a name")
            check_ident(tokens[1], loc, "enumeration name")
            extra = tokens[2:]
            if extra not in ([], ["flags"]):
                raise loc.error(f"unexpected '{' '.join(extra)}' after the enumeration name (only 'flags')")
            self.block = Enum(tokens[1], bool(extra), loc, file=self.file)
            self.file.enums.append(self.block)
        elif head == "record":
            if len(tokens) != 2:
                raise loc.error("record needs exactly one name")
            check_ident(tokens[1], loc, "record name")
            self.block = Record(tokens[1], loc, file=self.file)
            self.file.records.append(self.block)
        elif head == "key":
            if len(tokens) < 4:
                raise loc.error("key needs a name, a target enumeration and a kind enumeration")
            for t, what in zip(tokens[1:4], ("key name", "target enumeration", "kind enumeration")):
                check_ident(t, loc, what)
            flags = parse_flags(tokens[4:], loc)
            absent = flags.pop("absent", "default")
            if absent not in ("default", "fail"):
                raise loc.error(f"absent={absent}: say absent=default or absent=fail")
            if flags:
                raise loc.error(f"unknown key flag '{next(iter(flags))}'")
            self.file.keys.append(Key(tokens[1], tokens[2], tokens[3], absent, loc, self.file))
            self.block = None
        elif head in ("messages", "actions"):
            if len(tokens) != 1:
                raise loc.error(f"{head} takes nothing after it; one {head[:-1]} per indented line")
            self.block = MessageTable(loc) if head == "messages" else ActionTable(loc)
        elif head == "handlers":
            if len(tokens) != 1:
                raise loc.error("handlers takes nothing after it; one handler per indented line")
            self.block = HandlerTable(loc)
        else:
            raise loc.error(f"'{head}' starts no block (enum, record, key, messages, actions or handlers)")

    def body_line(self, tokens, loc):
        if self.block is None:
            raise loc.error("an indented line outside any block")
        if isinstance(self.block, Enum):
            if len(tokens) != 2:
                raise loc.error("an enumeration member is a name and a value")
            check_ident(tokens[0], loc, "member name")
            if self.block.member(tokens[0]):
                raise loc.error(f"member '{tokens[0]}' declared twice")
            value = parse_integer(tokens[1], loc)
            if not -(2 ** 31) <= value < 2 ** 31:
                raise loc.error(f"value {value} does not fit a 32-bit enumeration")
            self.block.members.append(Member(tokens[0], value, loc))
            return
        if isinstance(self.block, ActionTable):
            action = parse_action_line(tokens, loc)
            action.file = self.file
            self.file.actions.append(action)
            return
        if isinstance(self.block, HandlerTable):
            handler = parse_handler_line(tokens, loc)
            handler.file = self.file
            self.file.handlers.append(handler)
            return
        if isinstance(self.block, MessageTable):
            message = parse_message_line(tokens, loc)
            message.file = self.file
            self.file.messages.append(message)
            return
        record = self.block
        first = tokens[0]
        if first.endswith(":") and not first.quoted:
            name = first[:-1]
            option = Option(list(tokens[1:]), loc)
            if name in REPEATABLE:
                record.repeated.setdefault(name, []).append(option)
            elif name in record.options:
                raise loc.error(f"option '{name}' given twice")
            else:
                record.options[name] = option
            return
        if len(tokens) < 4:
            raise loc.error("a field line is: name kind native-default twin-default [flags]")
        check_ident(first, loc, "field name")
        if any(f.name == first for f in record.fields):
            raise loc.error(f"field '{first}' declared twice")
        kind = parse_kind(tokens[1], loc)
        record.fields.append(Field(first, kind, tokens[2], tokens[3], parse_flags(tokens[4:], loc), loc))


def parse_text(path, text, display=None):
    return Parser(path, text, display).parse()
