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


def listed_deps(record):
    """Records a record lists (list<record:R>), itself excepted: a tree lists its own kind."""
    deps = []
    for f in record.fields:
        if isinstance(f.kind_impl, ListKind):
            for d in f.kind_impl.native_deps():
                if isinstance(d, Record) and d is not record:
                    deps.append(d)
    return deps


def ordered_records(schema_file):
    """The file's records, each after the records of the file it holds by value
    and, where no cycle runs through lists, after those it lists."""
    mine = {r.name: r for r in schema_file.records}
    done, out, active = set(), [], set()

    def holds_active(r, seen=None):
        # Whether r, or a record of the file it holds by value, is being visited:
        # then it cannot go first, and the list of it needs no order.
        seen = set() if seen is None else seen
        if r.name in active:
            return True
        seen.add(r.name)
        return any(d.name in mine and d.name not in seen and d.name not in done and holds_active(mine[d.name], seen)
                   for d in by_value_deps(r))

    def visit(r):
        if r.name in done:
            return
        if r.name in active:
            raise r.loc.error(f"record {r.name} holds itself by value")
        active.add(r.name)
        for d in by_value_deps(r):
            if d.name in mine:
                visit(mine[d.name])
        for d in listed_deps(r):
            if d.name in mine and not holds_active(mine[d.name]):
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


def check_file_cycles(schema):
    """Generated headers include the headers of the files they use, so two
    files must not use each other's records."""
    uses = {f.area: {d.area for d in dep_files(f, kinds=(Record,))} for f in schema.files}
    by_area = {f.area: f for f in schema.files}
    state = {}

    def visit(area, path):
        state[area] = "active"
        for dep in sorted(uses.get(area, ())):
            if state.get(dep) == "active":
                cycle = path[path.index(dep):] + [dep] if dep in path else [area, dep]
                f = by_area[area]
                loc = next((fld.loc for r in f.records for fld in r.fields for d in fld.kind_impl.native_deps()
                            if isinstance(d, Record) and d.file.area == dep), f.records[0].loc)
                raise loc.error(f"the files {' -> '.join('schema/' + a + '.schema' for a in cycle)} "
                                "use each other's records; declare those records in one file")
            if state.get(dep) is None:
                visit(dep, path + [dep])
        state[area] = "done"

    for f in schema.files:
        if state.get(f.area) is None:
            visit(f.area, [f.area])
