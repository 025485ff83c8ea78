#!/usr/bin/env bash
# Runs the README's section "Using the library from C++" as a newcomer types
# it, with commands and files taken from the README itself: the first sh block
# (build and install under ~/.local) at the root of a copy of the sources, the
# example (the cpp block) and its CMakeLists.txt (the cmake block) saved in a
# folder of their own, and the other sh blocks (pkg-config and CMake builds,
# each running the example) in that folder, in one shell. HOME is a scratch
# folder. The example must leave the title set it rewrites corrected.
#
# Usage: check-install.sh SOURCE_DIR INSTALL_TEST_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd) test_dir=$(cd "$2" && pwd)
readme=$source_dir/README.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# block LANG N: the Nth fenced block of language LANG in the section.
block() {
  awk -v lang="$1" -v want="$2" '
    /^## / { inside = ($0 == "## Using the library from C++") }
    !inside { next }
    fence && /^```$/ { fence = 0; next }
    fence { if (current == want) print; next }
    /^```/ { fence = 1; current = substr($0, 4) == lang ? ++n : 0 }
  ' "$readme"
}
# Fails unless the section has block LANG N.
need() {
  if [ -z "$(block "$1" "$2")" ]; then
    echo "check-install: README.md has no $1 block number $2 in \"Using the library from C++\"" >&2
    exit 1
  fi
}
need sh 1; need sh 2; need sh 3; need cpp 1; need cmake 1

export HOME=$work/home
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH
mkdir -p "$HOME" "$work/src" "$work/project/VIDEO_TS"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/src" -xf -

echo "== README: build and install"
(cd "$work/src" && bash -euo pipefail -c "$(block sh 1)") >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }

# A title set for the example to rewrite, and a checker, built against the
# installed library.
prefix=$HOME/.local
g++ -std=c++20 -I"$prefix/include/quoril" "$test_dir/title_set.cpp" -L"$prefix/lib" -lquoril -lquoril_platform \
  -Wl,-rpath,"$prefix/lib" -o "$work/title_set"

cd "$work/project"
block cpp 1 >example.cpp
block cmake 1 >CMakeLists.txt
for n in 2 3; do
  "$work/title_set" make VIDEO_TS/VTS_01_0.IFO
  echo "== README: sh block $n"
  bash -euo pipefail -c "$(block sh "$n")"
  "$work/title_set" check VIDEO_TS/VTS_01_0.IFO
done
