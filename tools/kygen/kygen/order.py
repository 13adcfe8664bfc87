"""Declaration order inside a file and the includes between files."""

from .kinds import ListKind
from .model import Enum, Key, Record


def by_value_deps(record):
    """Records a record holds by value (base and nested members), not via lists."""
    deps = []
    if record.base is not None:
        deps.append(record.base)
    for f in record.fields:
        if isinstance(f.kind_impl, ListKind):
            continue
        for d in f.kind_impl.native_deps():
            if isinstance(d, Record):
                deps.append(d)
    return deps


def ordered_records(schema_file):
    """The file's records, each after the records of the file it holds by value."""
    mine = {r.name: r for r in schema_file.records}
    done, out, active = set(), [], set()

    def visit(r):
        if r.name in done:
            return
        if r.name in active:
            raise r.loc.error(f"record {r.name} holds itself by value")
        active.add(r.name)
        for d in by_value_deps(r):
            if d.name in mine:
                visit(mine[d.name])
        active.discard(r.name)
        done.add(r.name)
        out.append(r)

    for r in schema_file.records:
        visit(r)
    return out


def all_deps(record):
    deps = [record.base] if record.base is not None else []
    for f in record.fields:
        deps.extend(f.kind_impl.native_deps())
    return deps


def dep_files(schema_file, kinds=(Enum, Record)):
    """Other schema files whose enumerations or records this file uses."""
    files = {}
    for r in schema_file.records:
        for d in all_deps(r):
            if isinstance(d, kinds) and d.file is not schema_file:
                files[d.file.area] = d.file
    return [files[a] for a in sorted(files)]


def used_keys(schema_file):
    keys = {}
    for r in schema_file.records:
        for d in all_deps(r):
            if isinstance(d, Key):
                keys[d.name] = d
    return [keys[n] for n in sorted(keys)]
