#!/usr/bin/env bash
# Checks that the C++ files are as clang-format (.clang-format) writes them,
# changing nothing: one report per file out of format, exit status 1 if any.
#   tools/check-format.sh          the program's own files (not tests/, bench/, tools/)
#   tools/check-format.sh --all    every C++ file of the tree
#   tools/check-format.sh FILE...  those files
# CLANG_FORMAT names the program (default clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "$0: $clang_format is not installed" >&2; exit 2; }

if [[ $# -gt 0 && "$1" == --all ]]; then
  readarray -t files < <(git ls-files '*.cpp' '*.h')
elif [[ $# -gt 0 ]]; then
  files=("$@")
else
  readarray -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/' ':!:bench/' ':!:tools/')
fi
[[ ${#files[@]} -gt 0 ]] || exit 0

status=0
for file in "${files[@]}"; do
  if ! "$clang_format" --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "$file: not as clang-format writes it (clang-format -i $file)"
    status=1
  fi
done
exit $status
