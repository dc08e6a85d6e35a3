#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The metainfo as software centres read it: no error, warning or info from
# appstreamcli, under AppStream 0.16 (Debian 12) and 1.0 (Debian 13) alike.
# The one exception is 0.16's "unknown-tag developer": <developer> is how
# 1.0 names the developer, and the <developer_name> that 0.16 knows is
# deprecated there. Pedantic hints are shown but pass.
#   validate_metainfo.sh APPSTREAMCLI METAINFO
set -uo pipefail
cli=$1 metainfo=$2
version=$("$cli" --version | sed -n 's/^AppStream version: *//p')
report=$("$cli" validate --no-net --pedantic "$metainfo" 2>&1)
echo "$report"
issues=$(grep -E '^[EWI]: ' <<<"$report" || true)
case "$version" in
  0.*) issues=$(grep -vE '^I: [^ ]+: unknown-tag developer$' <<<"$issues" || true) ;;
esac
if [ -n "$issues" ]; then
  echo "FAIL: AppStream $version reports:" >&2
  echo "$issues" >&2
  exit 1
fi
echo "metainfo: valid under AppStream $version"
