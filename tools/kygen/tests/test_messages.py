"""The message table: malformed lines stop the generator with file:line:
message; placeholders become shells; outputs land in KyPlatform."""

import unittest

from kygen.errors import SchemaError
from kygen.generate import generate, target_of
from kygen.messages import shells
from kygen.resolve import load_texts

BASE = """\
enum EColour
  eC_Red    0
  eC_Green  1

record KySThing
  m_iNumber  int32  -  -
  m_eColour  enum:EColour  -  -

record KySFrontOnly
  direction: fe-only
  m_iNumber  int32  -  -
"""

HEAD = "messages\n"
GOOD = "  KyCRTMessageThing  KyCMessageThing  KyLib.dll  record:KySThing  product"

# (message lines, line of the error, part of the message)
CASES = [
    ("messages now\n", 1, "messages takes nothing after it"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll record:KySThing\n", 2, "message payload library data route"),
    (HEAD + "  KyCThing KyCMessageThing KyLib.dll record:KySThing product\n", 2, "is not named KyCRTMessage<X>"),
    (HEAD + "  KyCRTMessageThing KySThing KyLib.dll record:KySThing product\n", 2, "is not named KyCMessage<X>"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib record:KySThing product\n", 2, "is not a file name"),
    (HEAD + "  KyCRTMessageThing - KyLib.dll record:KySThing product\n", 2, "names no library"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll enum:EColour product\n", 2, "say record:R, pending:R"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll record:KySThing everywhere\n", 2, "route 'everywhere'"),
    (HEAD + GOOD + " shiny\n", 2, "unknown message flag 'shiny'"),
    (HEAD + GOOD + " held=shared held=shared\n", 2, "flag 'held' given twice"),
    (HEAD + GOOD + " held=weak\n", 2, "held=: say shared"),
    (HEAD + GOOD + " answer=yes\n", 2, "answer takes no value"),
    (HEAD + GOOD + " ctor=\n", 2, "ctor= needs a value"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product\n", 2, "needs value= flags"),
    (HEAD + GOOD + " value=a:bool\n", 2, "need the data column 'values'"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a\n", 2, "say NAME:KIND"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a:bool value=a:bool\n", 2,
     "value 'a' given twice"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a:bool ctor=b\n", 2,
     "'b' is no value"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a:bool get=GetA\n", 2,
     "name the value it reads"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a:bool get=GetA:b\n", 2,
     "'b' is no value"),
    (HEAD + "  KyCRTMessageThing - - values product value=a:bool get=GetA:a\n", 2, "this message has none"),
    (HEAD + "  KyCRTMessageThing - - record:KySThing product answer\n", 2, "this message has none"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll values product value=a:bool ctor=record\n", 2,
     "need a record in the data column"),
    (HEAD + GOOD + " answer ctor=record\n", 2, "no ctor=record"),
    (HEAD + GOOD + " payload-ctor=m_iNumber,m_iNumber\n", 2, "a name is given twice"),
    (HEAD + GOOD + " payload-ctor=m_sName\n", 2, "has no native field 'm_sName'"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll record:KySNope product\n", 2, "unknown record 'KySNope'"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll record:KySFrontOnly product\n", 2,
     "exists only on the front-end side"),
    (HEAD + "  KyCRTMessageThing - - values product value=a:enum:ENope\n", 2, "unknown enumeration 'ENope'"),
    (HEAD + "  KyCRTMessageThing KyCMessageThing KyLib.dll pending:KySThing product\n", 2,
     "write record:KySThing, not pending:KySThing"),
    (HEAD + "  KyCRTMessageThing - - values product value=a:pending:EColour\n", 2, "write enum:EColour"),
    (HEAD + GOOD + " callback=a:pending:ENope\n", 2, "a callback's values name declared types only"),
    (HEAD + "  KyCRTMessageThing - - values product value=r:raw:HWND__\n", 2, "names a type the messages cannot"),
    (HEAD + GOOD + "\n" + GOOD + "\n", 3, "'KyCRTMessageThing' is already declared at bad.schema:2"),
    (HEAD + GOOD + "\n  KyCRTMessageOther  KyCMessageThing  KyLib.dll  record:KySThing  main\n", 3,
     "'KyCMessageThing' is already declared at bad.schema:2"),
    (HEAD + "  KySThingCallback  - - - product\n", 2, "is not named KyCRTMessage<X>"),
]


class MessageDiagnosticsTest(unittest.TestCase):
    def test_each_malformed_line_names_its_line(self):
        for text, line, message in CASES:
            with self.subTest(schema=text):
                with self.assertRaises(SchemaError) as caught:
                    schema = load_texts({"base.schema": BASE, "bad.schema": text})
                    generate(schema, schema.files)
                error = caught.exception
                self.assertEqual((error.path, error.line), ("bad.schema", line), str(error))
                self.assertIn(message, error.message)
                self.assertTrue(str(error).startswith(f"bad.schema:{line}: "), str(error))

    def test_a_callback_class_may_not_shadow_a_declaration(self):
        text = "record KyCRTMessageThingCallback\n  a int32 - -\n" + HEAD + GOOD + "\n"
        with self.assertRaises(SchemaError) as caught:
            load_texts({"base.schema": BASE, "bad.schema": text})
        self.assertEqual(caught.exception.line, 4)
        self.assertIn("'KyCRTMessageThingCallback' is already declared", caught.exception.message)


class MessageOutputsTest(unittest.TestCase):
    def schema(self, lines):
        return load_texts({"base.schema": BASE, "messages/m.schema": HEAD + lines})

    def test_messages_land_in_the_platform_target_and_no_model_files_are_written_for_them(self):
        schema = self.schema(GOOD + "\n")
        outputs = generate(schema, schema.files)
        mine = sorted(p for p in outputs if "messages/m" in p)
        self.assertEqual(mine, ["generated/runtime/messages/m.cpp", "generated/runtime/messages/m.h"])
        self.assertTrue(all(target_of(p) == "platform" for p in mine))
        self.assertIn('#include "generated/runtime/messages/m.h"', outputs["generated/runtime/All.h"])
        self.assertNotIn("messages/m", outputs["generated/native/All.h"])

    def test_placeholders_make_shells_that_name_what_they_wait_for(self):
        schema = self.schema(
            "  KyCRTMessageA  KyCMessageA  KyLib.dll  pending:KySLater  product  ctor=record get=GetLater\n"
            "  KyCRTMessageB  -  -  values  main  value=e:pending:ELater value=b:bool ctor=e,b\n"
            "  KyCRTMessageC  -  -  values  main  value=b:bool ctor=b\n")
        self.assertEqual([(m.name, p) for m, p in shells(schema)],
                         [("KyCRTMessageA", ["KySLater"]), ("KyCRTMessageB", ["ELater"])])
        header = generate(schema, schema.files)["generated/runtime/messages/m.h"]
        self.assertIn("// Waits for KySLater: no data yet.", header)
        self.assertIn("class KyCMessageA : public KyCValuePayloadT<> {", header)
        self.assertNotIn("KySLater&", header)
        self.assertNotIn("GetLater", header)
        self.assertIn("explicit KyCRTMessageC(bool b)", header)


if __name__ == "__main__":
    unittest.main()
