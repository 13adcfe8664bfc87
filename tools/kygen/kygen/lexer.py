"""Splits one schema line into tokens.

Tokens are separated by blanks. A token in double quotes may hold blanks;
inside it a backslash escapes the next character. A '#' outside quotes starts
a comment that runs to the end of the line.
"""


class Token(str):
    """A token that remembers whether it was quoted ("" is not "-")."""

    quoted = False


def tokenize(text, location):
    tokens = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c in " \t":
            i += 1
            continue
        if c == "#":
            break
        if c == '"':
            i, quoted = read_quoted(text, i + 1, location)
            if i < n and text[i] not in " \t#":
                raise location.error("a quoted text must be followed by a blank")
            token = Token(quoted)
            token.quoted = True
            tokens.append(token)
            continue
        chars = []
        while i < n and text[i] not in " \t#":
            if text[i] == '"':
                # NAME="text": the quotes stay, so that the value is known as quoted.
                if not chars or chars[-1] != "=":
                    raise location.error("a quote may only start a token or follow '='")
                i, quoted = read_quoted(text, i + 1, location)
                chars.append('"' + quoted + '"')
                continue
            chars.append(text[i])
            i += 1
        tokens.append(Token("".join(chars)))
    return tokens


def read_quoted(text, i, location):
    """Reads up to the closing quote from i; returns (index after it, text)."""
    chars = []
    while True:
        if i >= len(text):
            raise location.error("unterminated quoted text")
        c = text[i]
        if c == "\\":
            if i + 1 >= len(text):
                raise location.error("unterminated quoted text")
            chars.append(text[i + 1])
            i += 2
            continue
        if c == '"':
            return i + 1, "".join(chars)
        chars.append(c)
        i += 1
