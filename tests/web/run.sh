#!/usr/bin/env bash
# The browser tests: the built page (build/web/) in Debian's Chromium, headless, driven by
# playwright-core through the page's wordpets.control. scripts/web.sh --test builds and
# runs them. playwright-core comes from npm into build/web-tests/ (no lock file is kept; the
# version is pinned here), and drives the Chromium found on PATH or named by CHROMIUM.
set -euo pipefail
cd "$(dirname "$0")/../.."
PLAYWRIGHT_VERSION=1.49.1  # the last that runs on Debian 12's Node.js 18
dir=build/web-tests
if [ ! -f "$dir/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$PLAYWRIGHT_VERSION\"" "$dir/node_modules/playwright-core/package.json"; then
  mkdir -p "$dir"
  npm install --prefix "$dir" --no-save --no-package-lock --no-audit --no-fund \
    "playwright-core@$PLAYWRIGHT_VERSION"
fi
[ "${1:-}" = "--install-only" ] && exit 0
[ -f build/web/index.html ] || { echo "web tests: build/web/ is not built (bash scripts/web.sh --build-only)" >&2; exit 2; }
export WORDPETS_WEB_TESTS="$dir"
node --test tests/web/
