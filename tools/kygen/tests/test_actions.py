"""The action table: its diagnostics, and which classes are generated."""

import unittest

from kygen.actions import skipped
from kygen.errors import SchemaError
from kygen.generate import generate
from kygen.resolve import load_texts

MESSAGES = """\
enum EStep
  eS_None  0
  eS_Next  1

record KySHint
  base:       none
  m_sID       string  "0"  -

messages
  KyCRTMessageHint     -                  -            record:KySHint    product
  KyCRTMessageLater    -                  -            pending:KySLater  product
  KyCRTMessageOpen     -                  -            -                 product
  KyCRTMessageFind     -                  -            values            product  value=sText:string value=eStep:enum:EStep ctor=sText ctor=sText,eStep
  KyCRTMessageSave     KyCMessageSave     KyBase.dll   values            product  value=sPath:string ctor=sPath
  KyCRTMessageRect     KyCMessageRect     KyBase.dll   values            product  value=rRect:raw:CRect
"""

GOOD = """\
actions
  KyCAPIMessageHint    record          ctor=record post=same
  KyCAPIMessageLater   record          ctor=record post=same
  KyCAPIMessageOpen    default         post=none identity
  KyCAPIMessageFind    values          ctor=sText ctor=sText,eStep default=zero post=same
  KyCAPIMessageSave    values+payload  own ctor=sPath post=sPath
  KyCAPIMessageRect    values+payload  ctor=rRect post=same
"""

# (action lines, line of the error within them, part of the message)
CASES = [
    ("  KyCAPIMessageHint\n", 1, "class path [flags]"),
    ("  KyCRTMessageHint record ctor=record post=same\n", 1, "not named KyCAPIMessage<X>"),
    ("  KyCAPIMessageHint sideways ctor=record post=same\n", 1, "path 'sideways'"),
    ("  KyCAPIMessageHint record ctor=record post=same shiny\n", 1, "unknown action flag 'shiny'"),
    ("  KyCAPIMessageHint record ctor=record\n", 1, "which Post forms"),
    ("  KyCAPIMessageHint record post=same\n", 1, "names its constructors"),
    ("  KyCAPIMessageHint record ctor=m_sID post=same\n", 1, "ctor=record"),
    ("  KyCAPIMessageOpen default ctor=x post=none\n", 1, "only the parameterless constructor"),
    ("  KyCAPIMessageOpen default post=same\n", 1, "post=none"),
    ("  KyCAPIMessageFind values ctor=sText nodefault default=zero post=same\n", 1, "contradict"),
    ("  KyCAPIMessageFind values ctor=sNope post=same\n", 1, "'sNope' is no value of KyCRTMessageFind"),
    ("  KyCAPIMessageNope record ctor=record post=same\n", 1, "does not declare"),
    ("  KyCAPIMessageHint payload ctor=record post=same\n", 1, "has none"),
    ("  KyCAPIMessageSave values ctor=sPath post=same\n", 1, "say path payload"),
    ("  KyCAPIMessageOpen record ctor=record post=same\n", 1, "carries no record"),
    ("  KyCAPIMessageHint default post=none\n", 1, "carries data"),
    ("  KyCAPIMessageHint record ctor=record post=same\n  KyCAPIMessageHint record ctor=record post=same\n", 2,
     "already declared"),
]


class ActionTableTest(unittest.TestCase):
    def test_each_malformed_line_names_its_line(self):
        for lines, line, text in CASES:
            with self.subTest(lines=lines):
                with self.assertRaises(SchemaError) as caught:
                    load_texts({"m.schema": MESSAGES, "a.schema": "actions\n" + lines})
                message = str(caught.exception)
                self.assertIn(f"a.schema:{line + 1}:", message)
                self.assertIn(text, message)

    def test_classes_waiting_or_written_by_hand_are_skipped_with_their_reason(self):
        schema = load_texts({"m.schema": MESSAGES, "a.schema": GOOD})
        reasons = {a.name: why for a, why in skipped(schema)}
        self.assertEqual(reasons["KyCAPIMessageLater"], "waits for KySLater")
        self.assertEqual(reasons["KyCAPIMessageSave"], "written by hand")
        self.assertIn("rRect", reasons["KyCAPIMessageRect"])
        self.assertEqual(len(reasons), 3)
        outputs = generate(schema, schema.files)
        header = outputs["generated/bridge/a.h"]
        source = outputs["generated/bridge/a.cpp"]
        for name in ("KyCAPIMessageHint", "KyCAPIMessageOpen", "KyCAPIMessageFind"):
            self.assertIn(f"class {name} : public KyCAPIMessageBase", header)
            self.assertIn(f"&KyCommonAPI::{name}::TypeOf", outputs["generated/twin/GeneratedTypes.cpp"])
        self.assertNotIn("KyCAPIMessageLater", header)
        # Identity keeps the object equality; default=zero passes empty values.
        self.assertNotIn("KyCAPIMessageOpen::Equals", source)
        self.assertIn("SetMessage(new ::KyCRTMessageFind(CString{}));", source)
        self.assertIn("void Post(const fe::String& sText, Consts::EStep eStep);", header)


if __name__ == "__main__":
    unittest.main()
