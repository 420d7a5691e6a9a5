# What scripts/format-check.sh and scripts/format.sh share (sourced, not run): the clang-format they
# use and the files they cover.

# The tree is formatted with Debian 12's clang-format 14; another major version breaks lines
# differently, so its differences would not be faults of the code. CLANG_FORMAT names another binary.
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format: $clang_format not found (Debian package clang-format)" >&2
  exit 1
fi
clang_format_version=$("$clang_format" --version)
if [[ $clang_format_version != *" version 14."* ]]; then
  echo "format: the tree is formatted with clang-format 14; $clang_format is: $clang_format_version" >&2
  exit 1
fi

# Every tracked C++ source and header, NUL-separated.
tracked_sources() { git ls-files -z -- '*.cpp' '*.h'; }
