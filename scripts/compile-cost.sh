#!/usr/bin/env bash
# What a host pays to include the library: compiles, with the flags and include
# paths of the library's own sources, one file that includes the umbrella
# header, one that includes a single area's header, and one that includes the
# standard headers the library uses, and prints the times and their ratios.
# Each file compiles several times and the shortest time counts, so that the
# load of the machine matters less.
#
#   scripts/compile-cost.sh [build-dir]        (default: $KY_BUILD_DIR or build)
#   KY_COST_RUNS=5                              compiles per file
#   KY_COST_AREA=generated/marshal/records/guidialog.h
#                                               the area header to measure
#   scripts/compile-cost.sh --derive [build-dir]
#                                               rewrites compile-cost-std.txt
#                                               from the umbrella's includes
#
# The build tree supplies the generated headers; it is configured and its
# generation run if they are missing. ccache takes no part: the compiler is
# called directly.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

derive=0
if [[ ${1:-} == --derive ]]; then
  derive=1
  shift
fi
build=${1:-${KY_BUILD_DIR:-build}}
runs=${KY_COST_RUNS:-5}
area=${KY_COST_AREA:-generated/marshal/records/guidialog.h}
std_list=$root/scripts/compile-cost-std.txt

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KY_BUILD_TYPE:-RelWithDebInfo} ${KY_CMAKE_ARGS:-} >/dev/null
fi
if [[ ! -f "$build/gen/generated/bridge/All.h" || ! -f "$build/gen/KyVersion.h" ]]; then
  cmake --build "$build" --target kygen_model >/dev/null
fi

# The compiler, flags and include paths of one of the library's own sources,
# at -O2 whatever the build type.
read -r -a cxx < <(python3 - "$build/compile_commands.json" <<'EOF'
import json, shlex, sys
for entry in json.load(open(sys.argv[1])):
    if entry["file"].endswith("src/bridge/KyCAPIMessageManager.cpp"):
        args = shlex.split(entry["command"])
        out, skip = [], False
        for a in args:
            if skip:
                skip = False
                continue
            if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
                skip = True
                continue
            if a.startswith("-O") or a in ("-MD", "-MMD") or a == entry["file"]:
                continue
            out.append(a)
        print(" ".join(shlex.quote(a) for a in out + ["-O2"]))
        break
else:
    sys.exit("no compile command for src/bridge/KyCAPIMessageManager.cpp in " + sys.argv[1])
EOF
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if (( derive )); then
  # The standard headers that the library's headers reached from the
  # umbrella header name in their includes.
  echo '#include "KyCommonAPI.h"' >"$work/umbrella.cpp"
  "${cxx[@]}" -H -E "$work/umbrella.cpp" -o /dev/null 2>"$work/tree.txt"
  python3 - "$work/tree.txt" "$root" >"$std_list" <<'EOF'
import re, sys
root = sys.argv[2]
names = set()
for line in open(sys.argv[1]):
    m = re.match(r"^\.+ (.*)$", line.rstrip("\n"))
    if not m or not (m.group(1).startswith(root) or "/gen/" in m.group(1)):
        continue
    names.update(re.findall(r"^\s*#\s*include\s*<([^>]+)>", open(m.group(1)).read(), re.M))
print("\n".join(sorted(names)))
EOF
  echo "wrote $std_list:" $(cat "$std_list")
  exit 0
fi

echo '#include "KyCommonAPI.h"' >"$work/umbrella.cpp"
echo "#include \"$area\"" >"$work/area.cpp"
sed 's/.*/#include <&>/' "$std_list" >"$work/std.cpp"

# Shortest wall-clock time, in seconds, of $runs compiles of one file.
best() {
  local file=$1 t min=
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s.%N)
    "${cxx[@]}" -c "$file" -o "$work/out.o"
    end=$(date +%s.%N)
    t=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
    if [[ -z $min ]] || awk -v t="$t" -v m="$min" 'BEGIN { exit !(t < m) }'; then min=$t; fi
  done
  printf '%.2f' "$min"
}

t_std=$(best "$work/std.cpp")
t_umbrella=$(best "$work/umbrella.cpp")
t_area=$(best "$work/area.cpp")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf 'compile cost at -O2, best of %d (build tree %s)\n' "$runs" "$build"
printf '  %-46s %6s s\n' "standard headers ($(wc -l <"$std_list") headers)" "$t_std"
printf '  %-46s %6s s  %5sx  (goal <= 3x)\n' "KyCommonAPI.h" "$t_umbrella" "$(ratio "$t_umbrella" "$t_std")"
printf '  %-46s %6s s  %5sx  (goal <= 1.5x)\n' "$area" "$t_area" "$(ratio "$t_area" "$t_std")"
