#!/usr/bin/env bash
# scripts/check-doc-links over the documents of broken/: it must fail and name exactly the links
# of broken/expected.txt, with the count of every link it read (so none beside them went unread).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

status=0
output=$(cd "$here" && ../../scripts/check-doc-links broken 2>&1) || status=$?
if [ "$status" -ne 1 ]; then
  echo "check-doc-links over broken/ exited with $status, not 1:" >&2
  printf '%s\n' "$output" >&2
  exit 1
fi
if ! diff -u "$here/broken/expected.txt" <(printf '%s\n' "$output"); then
  echo "check-doc-links over broken/ did not name exactly the broken links (diff above)" >&2
  exit 1
fi
echo "check-doc-links names every broken link of broken/"
