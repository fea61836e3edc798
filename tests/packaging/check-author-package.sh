#!/usr/bin/env bash
# Builds the program as a shareware author would, with texts of their own on the form and the
# window and a vendor, maintainer, homepage and application id of their own, and checks its
# package with check-package.sh: every field and file names the author, none names the default
# vendor. The texts hold what each place they go must escape: a " and a \ (the C++ source of
# the build texts, the cpack configuration), a & and a < (XML), and letters beyond ASCII.
#   check-author-package.sh SOURCE_DIR BUILD_DIR CXX_COMPILER [COMPILER_LAUNCHER]
# BUILD_DIR is made anew from the preset "package", as the README's author does, and removed
# when every check passed. Through the same compiler launcher as the surrounding build (ccache),
# the compiles mostly come from the cache.
set -euo pipefail
source_dir=$1 build_dir=$2 compiler=$3 launcher=${4:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

vendor='Kowalczyk & Söhne "Büro" <Łódź> \ Software'
maintainer_name='Anna "Ania" Kowalczyk-Żółć'
maintainer_email="orders@kowalczyk-soehne.example.org"
homepage="https://www.kowalczyk-soehne.example.org/order-form/"
application_id="org.example.kowalczyk_soehne.OrderForm"
# The build texts (option and value): the program holds each as typed.
build_texts=(
    'ZENTROVA_PAYEE_NAME=Kowalczyk & Söhne "Büro" \ Software'
    'ZENTROVA_PAYEE_ADDRESS_LINE1=ul. Żółta 7 <Hof>, "Büro\2"'
    'ZENTROVA_PAYEE_ADDRESS_LINE3=Polska/Österreich'
    'ZENTROVA_SERVICE_WEB_ADDRESS=www.bücher-&-karten.example.org/?a=<1>&b="2"\'
    'ZENTROVA_COPYRIGHT_NOTICE=Copyright (c) 2026 Kowalczyk & Söhne "Büro" <Łódź> \ Software'
)
rm -rf "$build_dir"
launcher_options=()
if [ -n "$launcher" ]; then
    launcher_options=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
fi
cmake -S "$source_dir" --preset package -B "$build_dir" \
    -DCMAKE_CXX_COMPILER="$compiler" "${launcher_options[@]}" \
    "-DZENTROVA_VENDOR=$vendor" "-DZENTROVA_MAINTAINER_NAME=$maintainer_name" \
    "-DZENTROVA_MAINTAINER_EMAIL=$maintainer_email" "-DZENTROVA_HOMEPAGE=$homepage" \
    "-DZENTROVA_APPLICATION_ID=$application_id" "${build_texts[@]/#/-D}" >/dev/null
cmake --build "$build_dir" --parallel 2 >"$build_dir/build.log" ||
    fail "the author's build fails: $(grep -B2 -A8 -m1 'error' "$build_dir/build.log")"

# Each text as typed, byte for byte, in what the program is compiled from: a " or \ that the
# build escapes wrongly compiles to other bytes, or not at all. (The program's own copy of a text
# is not one run of bytes that could be looked for: the compiler builds it in pieces.)
texts_program=$build_dir/build-texts-as-compiled
{
    echo '#include <cstdio>'
    echo '#include "BuildTextValues.h"'
    echo 'int main() {'
    for text in "${build_texts[@]}"; do
        echo "    std::puts(${text%%=*});"
    done
    echo '}'
} | "$compiler" -x c++ -I "$build_dir/core/generated" -o "$texts_program" - ||
    fail "the build texts do not compile"
mapfile -t compiled < <("$texts_program")
for index in "${!build_texts[@]}"; do
    text=${build_texts[index]}
    [ "${compiled[index]}" = "${text#*=}" ] ||
        fail "${text%%=*} compiles to '${compiled[index]}', not '${text#*=}'"
done

"$(dirname "$0")/check-package.sh" "$build_dir" "$vendor" "$maintainer_name" "$maintainer_email" \
    "$homepage" "$application_id" \
    "Zentrova Software" "zentrova.example.com" "io.example.zentrova" "www.example.com/"
# Kept when a check fails, for a look.
rm -rf "$build_dir"
