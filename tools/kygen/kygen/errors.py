"""The one error the generator stops with: a place in the schema and a message."""


class SchemaError(Exception):
    """A malformed schema line, reported as ``file:line: message``."""

    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")
        self.path = path
        self.line = line
        self.message = message


class Location:
    """Where a declaration stands, so that later checks can name the line."""

    __slots__ = ("path", "line")

    def __init__(self, path, line):
        self.path = path
        self.line = line

    def error(self, message):
        return SchemaError(self.path, self.line, message)

    def __repr__(self):
        return f"{self.path}:{self.line}"
