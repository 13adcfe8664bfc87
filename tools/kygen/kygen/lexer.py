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
            i += 1
            chars = []
            while True:
                if i >= n:
                    raise location.error("unterminated quoted text")
                c = text[i]
                if c == "\\":
                    if i + 1 >= n:
                        raise location.error("unterminated quoted text")
                    chars.append(text[i + 1])
                    i += 2
                    continue
                if c == '"':
                    i += 1
                    break
                chars.append(c)
                i += 1
            if i < n and text[i] not in " \t#":
                raise location.error("a quoted text must be followed by a blank")
            token = Token("".join(chars))
            token.quoted = True
            tokens.append(token)
            continue
        start = i
        while i < n and text[i] not in " \t#":
            if text[i] == '"':
                raise location.error("a quote may only start a token")
            i += 1
        tokens.append(Token(text[start:i]))
    return tokens
