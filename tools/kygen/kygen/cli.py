"""Command line: kygen.py --schema DIR --out DIR [options]."""

import argparse
import os
import sys

from .errors import SchemaError
from .generate import generate, selected, target_of
from .output import write_if_changed
from .actions import skipped as skipped_actions
from .handlers import skipped
from .messages import shells
from .resolve import load


def main(argv=None):
    ap = argparse.ArgumentParser(prog="kygen", description=__doc__)
    ap.add_argument("--schema", required=True, help="the schema folder")
    ap.add_argument("--out", required=True, help="the folder that receives generated/...")
    ap.add_argument("--only", action="append", default=[], help="write only the files of these areas")
    ap.add_argument("--skip", action="append", default=[], help="do not write the files of these areas")
    ap.add_argument("--list-outputs", choices=("native", "platform", "frontend", "all"),
                    help="print the files that would be written (';'-separated), write nothing")
    args = ap.parse_args(argv)
    try:
        schema = load(args.schema)
        files = selected(schema, args.only, args.skip)
        outputs = generate(schema, files, umbrella=not args.only)
    except SchemaError as e:
        print(str(e), file=sys.stderr)
        return 1
    waiting = shells(schema)
    if waiting and not args.list_outputs:
        names = sorted({n for _, pending in waiting for n in pending})
        print(f"kygen: {len(waiting)} messages wait for {len(names)} declarations (pending:); "
              "they are written without data", file=sys.stderr)
    waiting = skipped(schema)
    if waiting and not args.list_outputs:
        reasons = {}
        for h, why in waiting:
            reasons.setdefault(why.split(" ")[0] if why.startswith("record") else why, []).append(h.name)
        parts = [f"{len(names)} {'without their records' if why == 'record' else 'because ' + why}"
                 for why, names in sorted(reasons.items())]
        print(f"kygen: {len(waiting)} handlers are not written yet ({'; '.join(parts)})", file=sys.stderr)
    later = skipped_actions(schema)
    if later and not args.list_outputs:
        by_hand = sum(1 for _, why in later if why == "written by hand")
        print(f"kygen: {len(later) - by_hand} action classes are not generated yet (their records or value "
              f"kinds are missing); {by_hand} are left to hand-written classes", file=sys.stderr)
    if args.list_outputs:
        paths = [os.path.join(args.out, p) for p in outputs
                 if args.list_outputs == "all" or target_of(p) == args.list_outputs]
        print(";".join(p.replace(os.sep, "/") for p in paths))
        return 0
    for rel, text in outputs.items():
        write_if_changed(os.path.join(args.out, rel), text)
    return 0
