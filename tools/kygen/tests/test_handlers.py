"""The handler table: its diagnostics, and which rows are written or skipped."""

import unittest

from kygen.errors import SchemaError
from kygen.generate import generate
from kygen.resolve import load_texts

MODEL = """\
record KySBox
  text    string  -  -
  pData   handle  -  -  convert=none

record KySInfo
  text    string  -  -
"""

MESSAGES = """\
messages
  KyCRTMessageBox      KyCMessageBox      KyLib.dll  record:KySBox    product  answer
  KyCRTMessageInfo     KyCMessageInfo     KyLib.dll  record:KySInfo   main
  KyCRTMessageLater    KyCMessageLater    KyLib.dll  pending:KySLater product
  KyCRTMessageFlag     KyCMessageFlag     KyLib.dll  record:KySInfo   main     payload-ctor=text
"""

GOOD = """\
handlers
  KyCAPIMessageBox    KySBox    KyCRTMessageBox    record-payload  product  answer  address=pData confirm=text
  KyCAPIMessageInfo   KySInfo   KyCRTMessageInfo   record-payload  main     common
  KyCAPIMessageLater  KySLater  KyCRTMessageLater  record-payload  product  common
"""


def load(handlers):
    return load_texts({"model.schema": MODEL, "messages.schema": MESSAGES, "handlers.schema": handlers})


def row(rest):
    return "handlers\n  " + rest + "\n"


# (handler line, part of the message)
CASES = [
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main", "a handler line is"),
    ("KyCAPIInfo KySInfo KyCRTMessageInfo record-payload main common", "is not named KyCAPIMessage<X>"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo payload main common", "built-from 'payload'"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload partner common", "run-time 'partner'"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main plain", "shape 'plain'"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageNone record-payload main common", "is not in the message table"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload product common", "goes to main"),
    ("KyCAPIMessageInfo KySBox KyCRTMessageInfo record-payload main common", "carries KySInfo"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record main common", "has no ctor=record"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main common address=text", "belong to the answer"),
    ("KyCAPIMessageBox KySBox KyCRTMessageBox record-payload product answer", "needs address=FIELD"),
    ("KyCAPIMessageBox KySBox KyCRTMessageBox record-payload product answer address=text confirm=record",
     "no pointer-sized field"),
    ("KyCAPIMessageBox KySBox KyCRTMessageBox record-payload product answer address=pData confirm=nope",
     "no field 'nope'"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main answer address=pData confirm=record",
     "not answered through its record"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo fields-payload main fields extra=1", "unknown handler flag"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main posting", "built-from record"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo record-payload main common held=constructed",
     "belongs to the fields shape"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo values main enable", "carries no values"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo fields-payload main fields", "names no payload-ctor="),
    ("KyCAPIMessageFlag KySInfo KyCRTMessageFlag values-payload main enable param=text:bool",
     "no tristate field"),
    ("KyCAPIMessageInfo KySInfo KyCRTMessageInfo values-payload main enable idle=always", "say nothing"),
]


class HandlerDiagnosticsTest(unittest.TestCase):
    def test_each_malformed_row_names_its_line(self):
        for line, message in CASES:
            with self.subTest(row=line):
                with self.assertRaises(SchemaError) as caught:
                    load(row(line))
                self.assertEqual((caught.exception.path, caught.exception.line), ("handlers.schema", 2))
                self.assertIn(message, caught.exception.message)

    def test_a_message_handled_twice_stops(self):
        text = GOOD + "  KyCAPIMessageInfo2  KySInfo  KyCRTMessageInfo  record-payload  main  common\n"
        with self.assertRaises(SchemaError) as caught:
            load(text)
        self.assertIn("already handled by KyCAPIMessageInfo", caught.exception.message)


class HandlerRowsTest(unittest.TestCase):
    def test_rows_without_record_are_skipped_not_written(self):
        schema = load(GOOD)
        skipped = {h.name: h.skip for h in schema.handlers.values() if h.skip}
        self.assertEqual(skipped, {"KyCAPIMessageLater": "record KySLater is not declared"})
        header = generate(schema, schema.files)["generated/bridge/handlers.h"]
        self.assertIn("class KyCAPIMessageBox : public KyCAPIMessageHandlerT<", header)
        self.assertIn("static bool Confirm(", header)
        self.assertIn("KyERuntimeChoice::eRC_Main", header)
        self.assertNotIn("class KyCAPIMessageLater ", header)
        self.assertIn("//   KyCAPIMessageLater: record KySLater is not declared", header)


SHAPES_MODEL = """\
enum EStep
  eS_None  0
  eS_Next  1

record KyStepData
  eElement       enum:EStep  eS_None  -
  bEnableWindow  bool        -        -

record KyPageData
  sURL  string  -  -
"""

SHAPES_MESSAGES = """\
messages
  KyCRTMessageStep  KyCMessageStep  KyLib.dll  values         product  value=eElement:enum:EStep get=GetAction:eElement ctor=eElement held=shared callback=eElement:enum:EStep,bEnableWindow:bool
  KyCRTMessagePage  KyCMessagePage  KyLib.dll  record:KyPageData  main  ctor=record
  KyCRTMessageText  KyCMessageText  KyLib.dll  record:KyPageData  product  payload-ctor=sURL
"""

SHAPES = """\
handlers
  KyCAPIMessageStep  KyStepData  KyCRTMessageStep  values          product  enable
  KyCAPIMessagePage  KyPageData  KyCRTMessagePage  record          main     posting
  KyCAPIMessageText  KyPageData  KyCRTMessageText  fields-payload  product  fields  held=constructed
"""


class HandlerShapesTest(unittest.TestCase):
    def test_each_shape_writes_its_own_operations(self):
        schema = load_texts({"model.schema": SHAPES_MODEL, "messages.schema": SHAPES_MESSAGES,
                             "handlers.schema": SHAPES})
        out = generate(schema, schema.files)
        header, source = out["generated/bridge/handlers.h"], out["generated/bridge/handlers.cpp"]
        # enable: called back with values, the element read back through the getter.
        self.assertIn("class KyCAPIMessageStep : public KyCAPIValueHandlerT<", header)
        self.assertIn("void proxy(::EStep eElement, bool bEnableWindow) override;", header)
        self.assertIn("dynamic_cast<const fe::Box<Consts::EStep>*>(obj.get())", source)
        self.assertIn("HeldForReading().GetMsg()->GetAction()", source)
        # posting: Post(TData) through the shared rule, Post(object) for the exact class.
        self.assertIn("virtual void Post(const fe::Ref<Consts::KyPageData>& data);", header)
        self.assertIn("fe::IsExactly<Consts::KyPageData>(obj)", source)
        # fields: the payload's constructor from the converted field, no copy at delivery.
        self.assertIn("const ::KyCMessageText payload(sURL);", source)
        self.assertIn("DeliverMessage(rMessage, &HandlerRecords::RecordOfKyCRTMessageText, false);", source)
        self.assertNotIn("//   ", header)


if __name__ == "__main__":
    unittest.main()
