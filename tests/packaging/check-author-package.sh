#!/usr/bin/env bash
# Builds the program as a shareware author would, with a vendor, maintainer, homepage and
# application id of their own, and checks its package with check-package.sh: every field and
# file names the author, none names the default vendor.
#   check-author-package.sh SOURCE_DIR BUILD_DIR GENERATOR CXX_COMPILER [COMPILER_LAUNCHER]
# BUILD_DIR is made anew, and removed when every check passed. Through the same compiler launcher as the surrounding build (ccache),
# the compiles mostly come from the cache.
set -euo pipefail
source_dir=$1 build_dir=$2 generator=$3 compiler=$4 launcher=${5:-}

vendor="Kowalczyk & Söhne Software"
maintainer_name="Anna Kowalczyk"
maintainer_email="orders@kowalczyk-soehne.example.org"
homepage="https://www.kowalczyk-soehne.example.org/order-form/"
application_id="org.example.kowalczyk_soehne.OrderForm"

rm -rf "$build_dir"
launcher_options=()
if [ -n "$launcher" ]; then
    launcher_options=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
fi
cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$compiler" "${launcher_options[@]}" -DZENTROVA_BUILD_TESTS=OFF \
    "-DZENTROVA_VENDOR=$vendor" "-DZENTROVA_MAINTAINER_NAME=$maintainer_name" \
    "-DZENTROVA_MAINTAINER_EMAIL=$maintainer_email" "-DZENTROVA_HOMEPAGE=$homepage" \
    "-DZENTROVA_APPLICATION_ID=$application_id" >/dev/null
cmake --build "$build_dir" --parallel 2 >/dev/null

"$(dirname "$0")/check-package.sh" "$build_dir" "$vendor" "$maintainer_name" "$maintainer_email" \
    "$homepage" "$application_id" \
    "Zentrova Software" "zentrova.example.com" "io.example.zentrova" "www.example.com/"
# Kept when a check fails, for a look.
rm -rf "$build_dir"
