"""A malformed schema stops the generator with file:line: message."""

import unittest

from kygen.errors import SchemaError
from kygen.generate import generate
from kygen.resolve import load_texts

BASE = """\
enum EColour
  eC_Red    0
  eC_Green  1

key KyCMenuKey EColour EColour absent=fail
"""

# (schema text, line of the error, part of the message)
CASES = [
    ("enum\n", 1, "enum needs a name"),
    ("enum E bits\n  eA 0\n", 1, "only 'flags'"),
    ("enum E\n  eA\n", 2, "a name and a value"),
    ("enum E\n  eA x\n", 2, "'x' is not an integer"),
    ("enum E\n  eA 0\n  eA 1\n", 3, "declared twice"),
    ("enum E\n  eA 4294967296\n", 2, "does not fit"),
    ("enum E\n", 1, "has no members"),
    ("  eA 0\n", 1, "outside any block"),
    ("struct X\n", 1, "starts no block"),
    ("record R\n  a string\n", 2, "name kind native-default twin-default"),
    ("record R\n  base-init: x=1\n  a int32 - -\n", 2, "the record has no base"),
    ("record B\n  b int32 - -\nrecord R\n  base: B\n  base-init: c=1\n", 5, "sets no native member of B"),
    ("record R\n  a int32 - - native=int32\n", 2, "applies to enumeration fields only"),
    ("record R\n  a strang - -\n", 2, "unknown kind 'strang'"),
    ("record R\n  a enum:ENope - -\n", 2, "unknown enumeration 'ENope'"),
    ("record R\n  a enum:EColour eC_Blue -\n", 2, "'eC_Blue' is no member of EColour"),
    ("record R\n  a enum:EColour 4294967296 -\n", 2, "does not fit"),
    ("record R\n  a int16 70000 -\n", 2, "70000 does not fit int16"),
    ("record R\n  a uint32 -1 -\n", 2, "-1 does not fit uint32"),
    ("record R\n  a string other -\n", 2, "a string default is"),
    ("record R\n  a tristate maybe -\n", 2, "a tristate default is"),
    ("record R\n  a bool 1 -\n", 2, "true or false"),
    ("record B\n  b int32 - -\nrecord R\n  base-skip: b\n  a int32 - -\n", 4, "base-skip: needs a record base"),
    ("record R\n  a tristate - - ignore=EColour::eC_Blue\n", 2, "'eC_Blue' is no member of EColour"),
    ("record B\n  b int32 - -\nrecord R\n  base: B\n  base-skip: c\n", 5, "B has no field 'c' of its own"),
    ("record R\n  a double bits:0x1FFFFFFFFFFFFFFFF -\n", 2, "wider than 64 bits"),
    ("record R\n  a double one -\n", 2, "is not a floating value"),
    ("record R\n  a key:KyCMenuKey number:eC_Blue -\n", 2, "'eC_Blue' is no member of EColour"),
    ("record R\n  native-ctor: b\n  a int32 - -\n", 2, "no native field 'b' of its own"),
    ("record R\n  native-ctor: a a\n  a int32 - -\n", 2, "'a' given twice"),
    ("record R\n  native-ctor: a:1x\n  a int32 - -\n", 2, "parameter '1x' is not a C++ name"),
    ("record R\n  native-ctor: a\n  a list<string> - -\n", 2, "the constructor takes plain values"),
    ("record R\n  direction: fe-only\n  native-ctor: a\n  a int32 - -\n", 3, "has no native side"),
    ("record R\n  a key:KyCNope - -\n", 2, "unknown key class"),
    ("record R\n  a list<list<string>> - -\n", 2, "list of lists"),
    ("record R\n  a list<bool> - -\n", 2, "a list of bool cannot be declared"),
    ("record R\n  a record:S - -\n", 2, "unknown record 'S'"),
    ("record R\n  a string - - shiny\n", 2, "unknown field flag 'shiny'"),
    ("record R\n  a string - - convert=sideways\n", 2, "convert=: say none"),
    ("record R\n  a int32 - - if-bit=b:2\n", 2, "if-bit= applies to string"),
    ("record R\n  a string - - if-bit=b:2\n  b uint32 - -\n", 2, "'b' is no earlier field"),
    ("record R\n  a string - -\n  a int32 - -\n", 3, "field 'a' declared twice"),
    ("record R\n  direction: sideways\n", 2, "direction: say one of"),
    ("record R\n  colour: red\n", 2, "unknown record option 'colour:'"),
    ("record R\n  list: yes\n  list: no\n", 3, "option 'list' given twice"),
    ("record R\n  base: S\n", 2, "unknown record 'S'"),
    ("record R\n  base: R\n", 1, "is its own base"),
    ("record S\n  a int32 - -\nrecord R\n  base: S nodefaults\n", 4, "needs 'init-ctor: native' on S"),
    ("record S\n  a int32 - -\nrecord R\n  b record:S - -\n", 4, "say 'nested: kept', 'required' or 'filled'"),
    ("record S\n  a int32 - -\nrecord R\n  b list<record:S> - -\n", 4, "is not declared 'list: yes'"),
    ("record S\n  direction: to-fe\n  a int32 - -\nrecord R\n  nested: kept\n  b record:S - -\n", 6,
     "has no front-end-to-native conversion"),
    ("record S\n  direction: none\nrecord R\n  base: S\n", 4, "base S has no native-to-front-end conversion"),
    ("record R\n  text: \"{0} {1}\" a\n  a int32 - -\n", 2, "uses {1} but names 1 fields"),
    ("record R\n  text: \"{0}\" b\n  a int32 - -\n", 2, "has no field 'b'"),
    ("record R\n  twin-ctor: b\n  a int32 - -\n", 2, "has no twin field 'b'"),
    ("record R\n  hook: sideways Fn\n", 2, "hook: say to-fe or to-native"),
    ("record R\n  a record:R - -\n  nested: kept\n", 1, "holds itself by value"),
    ("record R\n  a string \"unterminated -\n", 2, "unterminated quoted text"),
    ("record R\n  a raw:uint16_t[8] - new\n", 2, "a native-only member has no twin default"),
    ("record R\n  a int32 hook:Not-A-Name -\n", 2, "is not a C++ name"),
    ("enum EColour\n  eX 0\n", 1, "'EColour' is already declared at bad.schema:1"),
    ("record R\n  list: maybe\n", 2, "list: say one of yes, no, only"),
    ("record S\n  list: only\n  a int32 - -\nrecord R\n  nested: kept\n  b record:S - -\n", 6,
     "converts only as a list"),
    ("record R\n  a int32 - - readonly\n", 2, "readonly applies to twin fields that no conversion writes"),
    ("record R\n  direction: fe-only\n  a list<int32> - - readonly\n", 3, "needs its twin default"),
    ("record S\n  a int32 - -\nrecord R\n  nested: kept\n  b record:S c=1 -\n", 5,
     "a nested record's native default is '-' or MEMBER=VALUE"),
    ("record S\n  a int32 - -\nrecord R\n  nested: kept\n  b record:S a -\n", 5,
     "a nested record's native default is '-' or MEMBER=VALUE"),
    ("record KySItemInfoBase\n  itemstate: nullable\n  init-ctor: native\n  x int32 - -\n"
     "record R\n  a itemstate true -\n", 6, "an item state's native default is '-' or false"),
    ("key K EColour ENope\n", 1, "unknown enumeration 'ENope'"),
    ("key K EColour EColour absent=maybe\n", 1, "absent=maybe"),
]


class FileCycleTest(unittest.TestCase):
    def test_two_files_using_each_others_records_stop_the_generator(self):
        a = "record A\n  nested: kept\n  b record:B - -\nrecord A2\n  x int32 - -\n"
        b = "record B\n  nested: kept\n  a record:A2 - -\n"
        with self.assertRaises(SchemaError) as caught:
            load_texts({"a.schema": a, "b.schema": b})
        self.assertEqual((caught.exception.path, caught.exception.line), ("b.schema", 3))
        self.assertIn("use each other's records", caught.exception.message)


class DiagnosticsTest(unittest.TestCase):
    def test_each_malformed_schema_names_its_line(self):
        for text, line, message in CASES:
            with self.subTest(schema=text):
                with self.assertRaises(SchemaError) as caught:
                    schema = load_texts({"base.schema": BASE, "bad.schema": text})
                    generate(schema, schema.files)
                error = caught.exception
                expected_file = "base.schema" if "already declared" in message else "bad.schema"
                self.assertEqual(error.path, expected_file, str(error))
                self.assertEqual(error.line, line, str(error))
                self.assertIn(message, error.message)
                self.assertTrue(str(error).startswith(f"{expected_file}:{line}: "), str(error))

    def test_a_good_schema_passes(self):
        schema = load_texts({"base.schema": BASE, "good.schema": "record R\n  a string ignore \"x\"\n"})
        self.assertTrue(generate(schema, schema.files))


if __name__ == "__main__":
    unittest.main()
