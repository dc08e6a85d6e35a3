// SPDX-License-Identifier: MIT
// A chart file is written whole or not at all: a failed write leaves the
// file that was there byte for byte, and no temporary beside it.
#include "cli/whole_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using tovek::cli::WriteWholeFile;

// A fresh directory of its own for each test.
class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "whole_file_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  // The names in the directory, to see that no temporary is left.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
};

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

mode_t Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

std::string Write(const std::string& path, const std::string& text) {
  return WriteWholeFile(path, text.data(), text.size());
}

TEST_F(WholeFile, ANewFileHasTheUmasksPermissions) {
  const mode_t old = ::umask(027);
  const std::string error = Write(In("chart.svg"), "<svg/>");
  ::umask(old);
  EXPECT_EQ(error, "");
  EXPECT_EQ(Read(In("chart.svg")), "<svg/>");
  EXPECT_EQ(Mode(In("chart.svg")), 0640u);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
}

TEST_F(WholeFile, AFileThereIsReplacedAndKeepsItsPermissions) {
  Put(In("chart.png"), "an older and much longer chart");
  ASSERT_EQ(::chmod(In("chart.png").c_str(), 0604), 0);
  EXPECT_EQ(Write(In("chart.png"), "new"), "");
  EXPECT_EQ(Read(In("chart.png")), "new");
  EXPECT_EQ(Mode(In("chart.png")), 0604u);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.png"});
}

// The link stays a link: the file it names (through a relative link and
// a second link) is the one replaced, as writing through it would.
TEST_F(WholeFile, ASymbolicLinkStaysAndItsFileIsReplaced) {
  fs::create_directory(dir_ / "charts");
  Put(In("charts/real.svg"), "old");
  fs::create_symlink("real.svg", dir_ / "charts" / "inner.svg");
  fs::create_symlink("charts/inner.svg", dir_ / "link.svg");
  EXPECT_EQ(Write(In("link.svg"), "new"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.svg"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "charts" / "inner.svg"));
  EXPECT_EQ(Read(In("charts/real.svg")), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"charts", "link.svg"}));
  // A link to no file yet makes the file it names.
  fs::create_symlink("charts/later.svg", dir_ / "later.svg");
  EXPECT_EQ(Write(In("later.svg"), "made"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "later.svg"));
  EXPECT_EQ(Read(In("charts/later.svg")), "made");
}

// Failures that stop a root user too, each with the system's reason.
TEST_F(WholeFile, WhatCannotBeWrittenSaysWhyAndLeavesNothing) {
  fs::create_directory(dir_ / "taken");
  Put(In("taken/inside"), "kept");
  const std::string missing = In("no-such-dir/chart.svg");
  EXPECT_EQ(Write(missing, "x"), "cannot write " + missing + ": No such file or directory");
  EXPECT_EQ(Write(In("taken"), "x"), "cannot write " + In("taken") + ": Is a directory");
  EXPECT_EQ(Read(In("taken/inside")), "kept");
  EXPECT_EQ(Names(), std::set<std::string>{"taken"});
}

// A write that fails halfway, as on a full disk: here the file size limit,
// its signal ignored, so that write() fails with EFBIG as root too.
TEST_F(WholeFile, AWriteThatFailsHalfwayLeavesTheOldFile) {
  const std::string old_chart(3000, 'o');
  Put(In("chart.png"), old_chart);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 1024;
  const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = Write(In("chart.png"), std::string(5000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(error, "cannot write " + In("chart.png") + ": File too large");
  EXPECT_EQ(Read(In("chart.png")), old_chart);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.png"});
}

// What is not a regular file cannot be replaced without harm (a pipe that
// a reader waits on, /dev/stdout): it is written into, and stays.
TEST_F(WholeFile, APipeIsWrittenIntoAndStaysAPipe) {
  const std::string fifo = In("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = Read(fifo); });
  const std::string error = Write(fifo, "chart bytes");
  reader.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(received, "chart bytes");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Names(), std::set<std::string>{"pipe"});
}

}  // namespace
