"""The project's own schema, mutated at random: the generator accepts the text
or stops with one file:line: message, never a traceback or a partial tree.

Each run takes a fixed seed (KYGEN_MUTATION_SEED overrides it) and prints it,
so that a failing mutation can be replayed; KYGEN_MUTATIONS sets how many
mutations are tried.
"""

import contextlib
import io
import os
import random
import re
import shutil
import sys
import tempfile
import traceback
import unittest

from kygen.cli import main

SCHEMA = os.path.join(os.path.dirname(__file__), "..", "..", "..", "schema")
SEED = int(os.environ.get("KYGEN_MUTATION_SEED", "20261229"))
COUNT = int(os.environ.get("KYGEN_MUTATIONS", "150"))

DIAGNOSTIC = re.compile(r"^(?P<path>.+):(?P<line>\d+): (?P<message>\S.*)$")

# Texts that the schema's lines are made of, and a few that they are not.
TOKENS = ["-", "0", "-1", "4294967296", "0x", "bits:", "string", "int32", "uint64", "double", "tristate",
          "enum:", "record:", "list<", "list<string>", "key:", "hook:", "=", ":", "#", '"', "{0}", "record",
          "enum", "flags", "key", "nested:", "typed:", "absent:", "base:", "twin-ctor:", "text:", "ignore",
          "convert=none", "native-only", "fe-only", "\t", " ", "\u00e9", "\u0000"]


def schema_files(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(".schema"):
                yield os.path.join(folder, name)


def mutate(rng, lines):
    """One random edit of a file's lines; answers the lines and what was done."""
    lines = list(lines)
    i = rng.randrange(len(lines)) if lines else 0
    kind = rng.randrange(8)
    if kind == 0 and lines:
        del lines[i]
        return lines, f"line {i + 1} deleted"
    if kind == 1 and lines:
        lines.insert(rng.randrange(len(lines) + 1), lines[i])
        return lines, f"line {i + 1} copied"
    if kind == 2 and len(lines) > 1:
        j = rng.randrange(len(lines))
        lines[i], lines[j] = lines[j], lines[i]
        return lines, f"lines {i + 1} and {j + 1} swapped"
    if kind == 3 and lines:
        words = lines[i].split(" ")
        w = rng.randrange(len(words))
        words[w] = rng.choice(TOKENS)
        lines[i] = " ".join(words)
        return lines, f"a word of line {i + 1} replaced"
    if kind == 4 and lines and lines[i]:
        c = rng.randrange(len(lines[i]))
        lines[i] = lines[i][:c] + lines[i][c + 1:]
        return lines, f"a character of line {i + 1} deleted"
    if kind == 5 and lines:
        c = rng.randrange(len(lines[i]) + 1)
        lines[i] = lines[i][:c] + rng.choice(TOKENS) + lines[i][c:]
        return lines, f"a token inserted into line {i + 1}"
    if kind == 6:
        return lines[: rng.randrange(len(lines) + 1)], "file cut short"
    # A word from elsewhere in the file, so that names meet the wrong places.
    if lines:
        donor = rng.choice(lines).split()
        if donor:
            words = lines[i].split(" ")
            words[rng.randrange(len(words))] = rng.choice(donor)
            lines[i] = " ".join(words)
    return lines, f"a word of line {i + 1} replaced by another of the file"


class MutatedSchemaTest(unittest.TestCase):
    def test_every_mutation_is_accepted_or_reported_on_one_line(self):
        print(f"\nschema mutations: seed {SEED}, {COUNT} runs (KYGEN_MUTATION_SEED, KYGEN_MUTATIONS)",
              file=sys.stderr)
        rng = random.Random(SEED)
        files = sorted(schema_files(SCHEMA))
        accepted = reported = 0
        with tempfile.TemporaryDirectory() as work:
            for run in range(COUNT):
                schema = os.path.join(work, "schema")
                out = os.path.join(work, "out")
                shutil.rmtree(schema, ignore_errors=True)
                shutil.rmtree(out, ignore_errors=True)
                shutil.copytree(SCHEMA, schema)
                victim = os.path.join(schema, os.path.relpath(rng.choice(files), SCHEMA))
                with open(victim, encoding="utf-8") as f:
                    original = f.read().split("\n")
                lines, what = mutate(rng, original)
                with open(victim, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines))
                where = f"seed {SEED}, run {run}: {os.path.relpath(victim, schema)}, {what}"

                err = io.StringIO()
                try:
                    with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
                        rc = main(["--schema", schema, "--out", out])
                except BaseException:  # a traceback is the failure this test looks for
                    self.fail(f"{where}: the generator raised\n{traceback.format_exc()}")
                if rc == 0:
                    accepted += 1
                    continue
                reported += 1
                diagnostics = [l for l in err.getvalue().splitlines() if l.strip()]
                self.assertEqual(len(diagnostics), 1, f"{where}: {err.getvalue()!r}")
                m = DIAGNOSTIC.match(diagnostics[0])
                self.assertIsNotNone(m, f"{where}: not file:line: message: {diagnostics[0]!r}")
                path = m.group("path")
                self.assertTrue(os.path.isfile(path) and path.startswith(schema),
                                f"{where}: names no schema file: {diagnostics[0]!r}")
                with open(path, encoding="utf-8") as f:
                    count = len(f.read().split("\n"))
                self.assertTrue(1 <= int(m.group("line")) <= count + 1, f"{where}: {diagnostics[0]!r}")
                self.assertFalse(os.path.exists(out) and any(os.scandir(out)),
                                 f"{where}: a failed run left files in the output tree")
        print(f"schema mutations: {accepted} accepted, {reported} reported", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
