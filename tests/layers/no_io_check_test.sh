#!/bin/sh
# SPDX-License-Identifier: MIT
# The check of no I/O below the programs catches each way of doing I/O and
# lets through what the libraries need: each line below is a source file
# of one line, which the check must refuse or let through.
#
# Usage: no_io_check_test.sh CHECK
set -u
check=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
wrong=0

expect() {  # refused|allowed LINE
  printf '%s\n' "$2" >"$dir/case.cpp"
  if "$check" "$dir" >/dev/null 2>&1; then got=allowed; else got=refused; fi
  if [ "$got" != "$1" ]; then
    echo "expected $1, was $got: $2"
    wrong=1
  fi
}

while IFS='|' read -r verdict line; do
  expect "$verdict" "$line"
done <<'CASES'
refused|#include <fstream>
refused|#include <iostream>
refused|#include <filesystem>
refused|#include <unistd.h>
refused|#include <fcntl.h>
refused|#include <sys/stat.h>
refused|  #  include "dirent.h"
refused|  return Read(std::cin, format);
refused|  std::cout << answer;
refused|  std::cerr << why;
refused|  std::clog << why;
refused|  std::ifstream file(path, std::ios::binary);
refused|  std::ofstream out(path);
refused|  std::wfstream both(path);
refused|  if (std::filesystem::is_directory(path)) return;
refused|  FILE* file = std::fopen(path, "r");
refused|  const int fd = ::open(path, O_RDONLY);
refused|  const int fd = open(path, 0);
refused|  if (fcntl(STDIN_FILENO, F_GETFD) == -1) return;
refused|  std::fputs(text, stdout);
refused|  std::printf("%d", n);
refused|  puts(text);
refused|  const char* home = std::getenv("HOME");
refused|  setenv("QT_QPA_PLATFORM", "offscreen", 1);
refused|  QFile file(QString::fromStdString(path));
refused|  QSaveFile out(name);
refused|  const QDir dir(folder);
refused|  svg.setFileName(path);
refused|  const QByteArray home = qgetenv("HOME");
refused|  QSettings settings;
allowed|  QBuffer buffer(&bytes);
allowed|  drawn = image.save(&buffer, "PNG");
allowed|  svg.setOutputDevice(&buffer);
allowed|  const QString profile = QFileDialogTitle();
allowed|#include <istream>
allowed|#include <ostream>
allowed|#include <sstream>
allowed|#include <streambuf>
allowed|#include <iosfwd>
allowed|#include <cstdio>
allowed|#include <iconv.h>
allowed|  std::snprintf(hex, sizeof hex, "0x%02X", byte);
allowed|  cp932_ = iconv_open("UTF-8", "CP932");
allowed|  TradeHistory ReadTradeHistory(std::istream& in, const HistoryFormat& format);
allowed|  std::ostringstream out;
allowed|  entry->value = read();
allowed|  file.reopen_count = 0;
allowed|  const std::string help = "stdin: one result a line, on stdout";
allowed|  // The program opens the file with std::ifstream and hands over std::cin.
CASES

exit $wrong
