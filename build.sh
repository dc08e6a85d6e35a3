#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up a Debian or Ubuntu machine, builds tovek, and starts it or tests it.
#   ./build.sh run    install what is missing, build, start the calculator
#   ./build.sh test   install what is missing, build, run every test
#   ./build.sh test --release trixie
#                     the same in a fresh Debian chroot of that release, made
#                     by debootstrap from Debian's archive (as root)
#   ./build.sh package --release trixie
#                     the package built there, and checked by its lintian
#   ./build.sh package
#                     build the release and its Debian package (build/release)
#   ./build.sh fuzz [SECONDS]
#                     build the libFuzzer targets with clang and run each one
#                     for SECONDS (60) from its seed corpus; fails on a finding
set -euo pipefail
cd "$(dirname "$0")"

readonly BUILD_PACKAGES=(g++ cmake make libboost-math-dev libcsv-dev)
readonly APP_PACKAGES=(qt6-base-dev qt6-svg-dev qt6-qpa-plugins fonts-ipafont-gothic libfontconfig-dev)
readonly FUZZ_PACKAGES=(clang)
readonly PACKAGE_PACKAGES=(dpkg-dev file pkg-config bash-completion lintian)
readonly TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang xvfb xauth x11-utils x11-xserver-utils xdotool openbox valgrind
                        appstream desktop-file-utils man-db
                        python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-x11 imagemagick)

jobs=$(nproc 2>/dev/null || echo 2)

# Asks apt only for the packages that are not installed yet, and uses sudo
# only when not root; with everything present this is one dpkg-query.
install_missing() {
  local missing=() status
  for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "build.sh: these packages are missing: ${missing[*]}" >&2
      echo "build.sh: there is no sudo to install them with; as root, run" >&2
      echo "  apt-get install ${missing[*]}" >&2
      echo "build.sh: then run ./build.sh $command again (or install sudo)." >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "build.sh: installing ${missing[*]}" >&2
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The locales the tests of the user's decimal separator need: "," (de_DE)
# and a symbol of two bytes (ps_AF). Generated only as root; otherwise the
# summary says why those tests skipped.
readonly TEST_LOCALES=(de_DE ps_AF)
missing_locales=()
generate_test_locales() {
  local name
  for name in "${TEST_LOCALES[@]}"; do
    locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8$" && continue
    if [ "$(id -u)" -eq 0 ]; then
      install_missing locales
      localedef -i "$name" -f UTF-8 "$name.UTF-8" && continue
    fi
    missing_locales+=("$name.UTF-8")
  done
}

# Runs a test preset, keeping its log for the summary of skipped tests.
run_tests() {
  ctest --preset "$1" -j "$jobs" 2>&1 | tee "build/$1/ctest.log"
}

# Names every test that skipped, and why, so that a skip is never silent.
summarize_skips() {
  local skipped
  skipped=$(grep -E '^[[:space:]]*[0-9]+ - .*\(Skipped\)' build/*/ctest.log 2>/dev/null || true)
  [ -n "$skipped" ] || { echo "build.sh test: every test ran"; return 0; }
  echo "build.sh test: some tests skipped:"
  echo "$skipped"
  if [ ${#missing_locales[@]} -gt 0 ]; then
    echo "  because ${missing_locales[*]} is not generated; as root, ./build.sh test generates"
    echo "  it, or run: localedef -i de_DE -f UTF-8 de_DE.UTF-8 (and likewise ps_AF)"
  fi
}

# -Werror in CI only, so that a newer compiler's new warning does not stop
# a user's build.
werror() { [ "${CI:-}" = true ] && echo ON || echo OFF; }

build_preset() {
  local preset=$1; shift
  cmake --preset "$preset" -DTOVEK_WERROR="$(werror)" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

# ./build.sh test --release RELEASE: the test command run as a new user of
# that Debian release would run it, in a chroot under build/chroots made by
# debootstrap, on a copy of the files git tracks (the working tree's
# version of them). The chroot is kept for the next run; its build is not.
# ./build.sh package --release RELEASE builds the package there and checks
# it with that release's lintian.
# Unmounts every mount point at or below a folder, the deepest first.
unmount_below() {
  local point
  awk -v root="$1" '$2 == root || index($2, root "/") == 1 { print $2 }' /proc/mounts | sort -r |
    while read -r point; do umount -l "$point" 2>/dev/null || true; done
}

run_in_release() {
  local release=$1 inside=$2
  if [ "$(id -u)" -ne 0 ]; then
    echo "build.sh: a chroot needs root; run: sudo ./build.sh test --release $release" >&2
    exit 1
  fi
  install_missing debootstrap
  local root=$PWD/build/chroots/$release
  # A run that was killed may have left its mounts: never remove a folder
  # that still has the machine's /dev or /proc inside it.
  unmount_below "$root"
  if [ ! -x "$root/usr/bin/apt-get" ] || [ ! -e "$root/.tovek-complete" ]; then
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    echo "build.sh: making a $release chroot in $root" >&2
    debootstrap --variant=minbase "$release" "$root" http://deb.debian.org/debian >&2
    touch "$root/.tovek-complete"
  fi
  rm -rf --one-file-system "$root/src/tovek"
  mkdir -p "$root/src/tovek"
  git ls-files -z | xargs -0 cp --parents -d -t "$root/src/tovek"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  chroot_root=$root
  trap 'unmount_below "$chroot_root"' EXIT
  # The machine's devices, read-only, and fresh kernel file systems: the X
  # server and the sanitizers need them, and nothing inside can change the
  # machine's.
  mkdir -p "$root/proc" "$root/sys" "$root/dev"
  mount -t proc proc "$root/proc"
  mount --bind /sys "$root/sys" && mount -o remount,bind,ro "$root/sys"
  mount --bind /dev "$root/dev" && mount -o remount,bind,ro "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  echo "build.sh: $inside, on $release ($(cat "$root/etc/debian_version"))" >&2
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    CI="${CI:-}" DEBIAN_FRONTEND=noninteractive /bin/bash -c "cd /src/tovek && $inside"
}

command=${1:-}
if [ "${2:-}" = --release ]; then
  [ -n "${3:-}" ] || { echo "usage: ./build.sh test|package --release RELEASE (such as trixie)" >&2; exit 64; }
  case "$command" in
    test) run_in_release "$3" "./build.sh test" ;;
    package)
      run_in_release "$3" "./build.sh package && lintian --allow-root --fail-on error,warning build/release/tovek_*_amd64.deb && echo 'build.sh: lintian passed'" ;;
    *) echo "usage: ./build.sh test|package --release RELEASE (such as trixie)" >&2; exit 64 ;;
  esac
  exit 0
fi
case "$command" in
  run)
    install_missing "${BUILD_PACKAGES[@]}" "${APP_PACKAGES[@]}"
    build_preset release
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      calc=build/release/src/cli/tovek-calc
      echo "build.sh: built. The window needs a desktop session, and neither DISPLAY nor"
      echo "WAYLAND_DISPLAY is set; run ./build.sh run from a desktop to see it. Meanwhile,"
      echo "tovek-calc gives the answers of both pages' default entries:"
      echo "  定額 $calc fixed-amount 60 10 10 200"
      echo "       $("$calc" fixed-amount 60 10 10 200)"
      echo "  定率 $calc fixed-ratio 40 2 5 300 50"
      echo "       $("$calc" fixed-ratio 40 2 5 300 50)"
      exit 0
    fi
    exec build/release/src/app/tovek
    ;;
  test)
    install_missing "${BUILD_PACKAGES[@]}" "${APP_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    generate_test_locales
    rm -f build/*/ctest.log
    build_preset default
    run_tests default
    # The calculation and the command line again under AddressSanitizer and
    # UndefinedBehaviorSanitizer.
    build_preset sanitize
    run_tests sanitize
    # The window's suites again under AddressSanitizer with LeakSanitizer.
    build_preset sanitize-gui
    run_tests sanitize-gui
    # The calculation and the command line again at -O0, at the release's
    # -O3, and with clang: the compiler allocates the x87 register stack
    # around every checked operation, and GCC warns at -O3 of what it does
    # not at -O2.
    for preset in gcc-O0 gcc-O3 clang-O2 clang-O0; do
      build_preset "$preset"
      run_tests "$preset"
    done
    # Test names are the same in two separate builds, and no two are alike:
    # ctest -R, --rerun-failed and any history rely on them.
    test_names() { ctest --test-dir "build/$1" -N -L 'core|cli' | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
    if ! diff <(test_names default) <(test_names clang-O0) >&2 || [ -n "$(test_names default | uniq -d)" ]; then
      echo "build.sh: test names differ between builds, or repeat" >&2
      exit 1
    fi
    summarize_skips
    ;;
  package)
    install_missing "${BUILD_PACKAGES[@]}" "${APP_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build_preset release
    (cd build/release && cpack -G DEB >/dev/null)
    ls build/release/*.deb
    ;;
  fuzz)
    seconds=${2:-60}
    install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    # libFuzzer's runtime comes with clang's runtime package of its version.
    clang_major=$(clang++ -dumpversion | cut -d. -f1)
    if ! clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a | grep -q /; then
      install_missing "libclang-rt-${clang_major}-dev"
    fi
    build_preset fuzz
    findings=build/fuzz/findings
    mkdir -p "$findings"
    pids=()
    # Every target that fuzz/CMakeLists.txt builds, by its executable.
    for fuzzer in build/fuzz/fuzz/*_fuzzer; do
      target=$(basename "$fuzzer" _fuzzer)
      corpus=build/fuzz/corpus/$target
      mkdir -p "$corpus"
      # New inputs go to the build tree; the committed seeds stay as they are.
      build/fuzz/fuzz/${target}_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$findings/$target-" "$corpus" "fuzz/corpus/$target" \
        >"build/fuzz/$target.log" 2>&1 &
      pids+=("$!:$target")
    done
    failed=0
    for entry in "${pids[@]}"; do
      if wait "${entry%%:*}"; then
        echo "fuzz ${entry#*:}: $(grep -m1 -o 'Done [0-9]* runs' "build/fuzz/${entry#*:}.log"), no finding"
      else
        failed=1
        echo "fuzz ${entry#*:}: FINDING, see build/fuzz/${entry#*:}.log and $findings" >&2
        tail -n 30 "build/fuzz/${entry#*:}.log" >&2
      fi
    done
    exit "$failed"
    ;;
  *)
    echo "usage: ./build.sh run | test | package | fuzz [SECONDS]" >&2
    exit 64
    ;;
esac
