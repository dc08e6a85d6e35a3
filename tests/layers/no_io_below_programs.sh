#!/bin/sh
# SPDX-License-Identifier: MIT
# No I/O below the programs: the libraries under src/cli and src/app are
# handed their streams, and the charts are handed back as the bytes of
# their files, so that a question reads only what the program
# opened and a test can hand it anything. Fails naming each line of those
# libraries that opens, reads or writes the system's files, streams or
# environment.
#
# Usage: no_io_below_programs.sh DIR...
#
# Allowed, and why:
#  - <istream>, <ostream>, <sstream>, <streambuf>, <iosfwd>: streams handed
#    in by the program, or built in memory;
#  - <cstdio>: std::snprintf into a buffer, for formatting; its calls on
#    files and the standard streams are refused by name below;
#  - <iconv.h>: iconv converts text in memory;
#  - the locale (decimal_separator): read as the program set it up;
#  - Qt's QBuffer, QImage and QSvgGenerator on a buffer: the charts are
#    painted into memory; Qt's files, processes and environment are refused
#    by name below.
# The POSIX calls on descriptors (read, write, close, stat, mmap…) need
# the headers refused below, so only open is refused by name. Comments and
# string literals are not code: text after // and inside "" is not
# checked, but for the name an #include takes.
set -u

status=0
refuse() {  # PATTERN WHY DIR...
  pattern=$1 why=$2
  shift 2
  found=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort | while read -r file; do
    sed -E '/^[[:space:]]*#[[:space:]]*include/!s|"([^"\\]\|\\.)*"|""|g; s|//.*||' "$file" | grep -nE "$pattern" | cut -d: -f1 |
      while read -r n; do printf '%s:%s: %s\n' "$file" "$n" "$(sed -n "${n}p" "$file")"; done
  done)
  if [ -n "$found" ]; then
    printf '%s\n' "$found" | sed "s|\$|    ($why)|"
    status=1
  fi
}

if [ $# -eq 0 ]; then
  echo "usage: $0 DIR..." >&2
  exit 2
fi
for dir in "$@"; do
  [ -d "$dir" ] || { echo "$0: no directory $dir" >&2; exit 2; }
done

refuse '#[[:space:]]*include[[:space:]]*[<"](fstream|iostream|filesystem|unistd\.h|fcntl\.h|dirent\.h|sys/[^>"]*)[>"]' \
  "a header of files or the standard streams" "$@"
refuse '(^|[^A-Za-z0-9_])((w?(cin|cout|cerr|clog)|(basic_)?w?[io]?fstream|w?filebuf|FILE|std(in|out|err)|STD(IN|OUT|ERR)_FILENO)($|[^A-Za-z0-9_])|filesystem::)' \
  "a file or standard stream" "$@"
refuse '(^|[^A-Za-z0-9_.>])(open|openat|creat|fcntl|opendir|fopen|freopen|fdopen|popen|fclose|fread|fwrite|fgets|fputs|fgetc|fputc|getc|putc|getchar|putchar|gets|puts|printf|fprintf|vprintf|vfprintf|scanf|fscanf|perror|tmpfile|system|getenv|secure_getenv|setenv|unsetenv|putenv)[[:space:]]*\(' \
  "a call that opens, reads or writes outside memory" "$@"
refuse '(^|[^A-Za-z0-9_])(QFile|QSaveFile|QTemporaryFile|QTemporaryDir|QFileInfo|QDir|QDirIterator|QStandardPaths|QSettings|QProcess|QLockFile|qgetenv|qputenv|qEnvironmentVariable[A-Za-z]*)($|[^A-Za-z0-9_])|(\.|->)setFileName[[:space:]]*\(' \
  "Qt's files, processes or environment" "$@"
exit $status
