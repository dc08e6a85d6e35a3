// SPDX-License-Identifier: MIT
// A chart file is written whole or not at all: a failed write leaves the
// file that was there byte for byte, and no temporary beside it.
#include "cli/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tovek::cli::CheckWholeFile;
using tovek::cli::WriteWholeFile;

struct SignalledWrite;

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

  // Each ending signal, sent as `how` says, ends the write by that signal,
  // and leaves the old chart as it was and no temporary.
  void ExpectEachSignalEndsTheWriteKeepingTheOldChart(SignalledWrite (*how)(int signal));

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

// Under a umask that would take the others' read bit, the file keeps it.
TEST_F(WholeFile, AFileThereIsReplacedAndKeepsItsPermissions) {
  Put(In("chart.png"), "an older and much longer chart");
  ASSERT_EQ(::chmod(In("chart.png").c_str(), 0604), 0);
  const mode_t old = ::umask(077);
  const std::string error = Write(In("chart.png"), "new");
  ::umask(old);
  EXPECT_EQ(error, "");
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

// The check before the work makes nothing that stays: a link to no file
// yet is still a link, and its target still absent, until the write.
TEST_F(WholeFile, TheCheckLeavesADanglingLinkAsItWas) {
  fs::create_directory(dir_ / "charts");
  fs::create_symlink("charts/later.svg", dir_ / "later.svg");
  EXPECT_EQ(CheckWholeFile(In("later.svg")), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "later.svg"));
  EXPECT_FALSE(fs::exists(dir_ / "charts" / "later.svg"));
  EXPECT_TRUE(fs::is_empty(dir_ / "charts"));
  EXPECT_EQ(CheckWholeFile(In("chart.svg")), "");
  EXPECT_EQ(Names(), (std::set<std::string>{"charts", "later.svg"}));
  const std::string missing = In("no-such-dir/chart.svg");
  EXPECT_EQ(CheckWholeFile(missing), "cannot write " + missing + ": No such file or directory");
  EXPECT_EQ(CheckWholeFile(In("charts")), "cannot write " + In("charts") + ": Is a directory");
}

// Names up to NAME_MAX bytes, in ASCII and in three-byte UTF-8, though
// the temporary beside them borrows the name.
TEST_F(WholeFile, NamesOfTheLongestLengthAreWritten) {
  std::string kana;
  for (int i = 0; i < 85; ++i) kana += "図";
  for (const std::string& name : {std::string(255, 'n'), std::string(249, 'n'), kana}) {
    SCOPED_TRACE(name.size());
    EXPECT_EQ(CheckWholeFile(In(name)), "");
    EXPECT_EQ(Write(In(name), "chart"), "");
    EXPECT_EQ(Write(In(name), "again"), "");
    EXPECT_EQ(Read(In(name)), "again");
    EXPECT_EQ(Names(), std::set<std::string>{name});
    fs::remove(In(name));
  }
}

// A file of several names is written in place, so that every name sees
// the new chart.
TEST_F(WholeFile, AFileOfSeveralHardLinksIsWrittenInPlace) {
  Put(In("chart.svg"), "old");
  fs::create_hard_link(dir_ / "chart.svg", dir_ / "copy.svg");
  EXPECT_EQ(Write(In("chart.svg"), "new"), "");
  EXPECT_EQ(Read(In("copy.svg")), "new");
  EXPECT_EQ(fs::hard_link_count(dir_ / "chart.svg"), 2u);
  EXPECT_EQ(Names(), (std::set<std::string>{"chart.svg", "copy.svg"}));
}

// Only root may give a file away, so only root can see the owner kept.
TEST_F(WholeFile, AFileThereKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  Put(In("chart.svg"), "old");
  ASSERT_EQ(::chown(In("chart.svg").c_str(), 65534, 65534), 0);
  EXPECT_EQ(Write(In("chart.svg"), "new"), "");
  struct stat st {};
  ASSERT_EQ(::stat(In("chart.svg").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(Read(In("chart.svg")), "new");
}

// A link through /dev/fd or /proc/self/fd names an open file, which a
// rename would not reach: a pipe gets the bytes, a log opened to append
// gets them at its end, and both links stay.
TEST_F(WholeFile, ALinkToAnOpenFileWritesIntoIt) {
  std::array<int, 2> pipe{};
  ASSERT_EQ(::pipe(pipe.data()), 0);
  fs::create_symlink("/proc/self/fd/" + std::to_string(pipe[1]), dir_ / "out.svg");
  EXPECT_EQ(CheckWholeFile(In("out.svg")), "");
  EXPECT_EQ(Write(In("out.svg"), "chart bytes"), "");
  ::close(pipe[1]);
  std::string received(64, '\0');
  const ssize_t got = ::read(pipe[0], received.data(), received.size());
  ::close(pipe[0]);
  EXPECT_EQ(received.substr(0, got > 0 ? static_cast<std::size_t>(got) : 0), "chart bytes");
  EXPECT_TRUE(fs::is_symlink(dir_ / "out.svg"));

  Put(In("log.txt"), "the rows\n");
  const int log = ::open(In("log.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(log, 0);
  fs::create_symlink("/dev/fd/" + std::to_string(log), dir_ / "log.svg");
  struct stat before {}, after {};
  ASSERT_EQ(::stat(In("log.txt").c_str(), &before), 0);
  EXPECT_EQ(Write(In("log.svg"), "<svg/>"), "");
  ::close(log);
  ASSERT_EQ(::stat(In("log.txt").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Read(In("log.txt")), "the rows\n<svg/>");
  EXPECT_TRUE(fs::is_symlink(dir_ / "log.svg"));
  EXPECT_EQ(Names(), (std::set<std::string>{"log.svg", "log.txt", "out.svg"}));
}

// What `act` returns, run by a user who is not root: as nobody in a child
// when the test runs as root (as CI does), else as the user in one.
std::string AsUnprivileged(const std::function<std::string()>& act) {
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const passwd* nobody = ::getpwnam("nobody");
    const bool dropped = ::geteuid() != 0 ||
                         (nobody != nullptr && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0);
    const std::string said = dropped ? act() : "cannot become nobody";
    (void)!::write(pipe[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

// A directory the user cannot write holds no temporary: a file in it the
// user may write is written in place, as before, and a new one is refused
// by the check already. A file the user may not write is refused by both,
// though its directory would take a temporary.
TEST_F(WholeFile, PermissionsAreThoseOfWritingInPlace) {
  fs::create_directory(dir_ / "shut");
  fs::create_directory(dir_ / "open");
  Put(In("shut/chart.svg"), "old");
  Put(In("open/chart.svg"), "old");
  ASSERT_EQ(::chmod(In("shut/chart.svg").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(In("open/chart.svg").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(In("open").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(In("shut").c_str(), 0555), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string shut = In("shut/chart.svg"), fresh = In("shut/new.svg"), locked = In("open/chart.svg");
  const std::string denied = ": Permission denied";
  EXPECT_EQ(AsUnprivileged([&] { return CheckWholeFile(shut) + "|" + Write(shut, "new"); }), "|");
  EXPECT_EQ(Read(shut), "new");
  EXPECT_EQ(AsUnprivileged([&] { return CheckWholeFile(fresh); }), "cannot write " + fresh + denied);
  EXPECT_EQ(AsUnprivileged([&] { return CheckWholeFile(locked) + "|" + Write(locked, "new"); }),
            "cannot write " + locked + denied + "|cannot write " + locked + denied);
  EXPECT_EQ(Read(locked), "old");
  ::chmod(In("shut").c_str(), 0755);
  EXPECT_EQ(fs::directory_iterator(dir_ / "shut")->path().filename(), "chart.svg");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "shut"), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "open"), {}), 1);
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

// The signals that end a program, which a chart's temporary must not
// outlive; SIGQUIT is among them too, but would leave a core file.
constexpr std::array<int, 4> kEndingSignals{SIGTERM, SIGINT, SIGHUP, SIGPIPE};

// How whole_file_signalled is started: each ending signal at its default
// and let through, but `ignored`, which it inherits ignored, as a program
// started with nohup does, and `blocked`, which it inherits held back.
// Its signal `held_back` comes in fsync while the write holds it back;
// `elsewhere` is sent as the temporary is made, and taken by another
// thread; with neither, the write waits in fsync for the test's signal.
struct SignalledWrite {
  int ignored;
  int blocked;
  int held_back;
  int elsewhere;
};

pid_t StartSignalledWrite(const std::string& target, const SignalledWrite& how = SignalledWrite{0, 0, 0, 0}) {
  const std::string way = how.held_back != 0 ? "held-back" : "elsewhere";
  const std::string signal = std::to_string(how.held_back != 0 ? how.held_back : how.elsewhere);
  const bool signalled = how.held_back != 0 || how.elsewhere != 0;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only what is safe between fork and exec.
    for (const int ending : kEndingSignals) ::signal(ending, ending == how.ignored ? SIG_IGN : SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    if (how.blocked != 0) sigaddset(&mask, how.blocked);
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    ::execl(TOVEK_WHOLE_FILE_SIGNALLED, TOVEK_WHOLE_FILE_SIGNALLED, target.c_str(),
            signalled ? way.c_str() : static_cast<char*>(nullptr), signal.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Polls until the directory holds a temporary, ".NAME.XXXXXX", or the
// child has ended; gives up after a minute, far beyond any write.
bool TemporaryAppears(const fs::path& dir, const std::string& name, pid_t child) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < give_up) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().starts_with("." + name + ".")) return true;
    }
    if (::waitpid(child, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The status of the child once it has ended.
int Ended(pid_t child) {
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return status;
}

// A signal that ends the program while the chart's temporary is there
// removes it first, leaves the chart that was there (or none) as it was,
// and still ends the program, by that signal, as its status tells.
TEST_F(WholeFile, ASignalThatEndsTheWriteLeavesNoTemporary) {
  const std::string target = In("chart.svg");
  for (const bool had_chart : {true, false}) {
    for (const int signal : kEndingSignals) {
      SCOPED_TRACE(std::string(had_chart ? "over a chart, " : "no chart before, ") + ::strsignal(signal));
      if (had_chart) Put(target, "<svg>the old chart</svg>\n");
      const pid_t child = StartSignalledWrite(target);
      ASSERT_GT(child, 0);
      const bool appeared = TemporaryAppears(dir_, "chart.svg", child);
      if (appeared) ::kill(child, signal);
      if (!appeared) ::kill(child, SIGKILL);
      const int status = Ended(child);
      ASSERT_TRUE(appeared) << "no temporary appeared beside the chart";
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), signal) << ::strsignal(WTERMSIG(status));
      if (had_chart) {
        EXPECT_EQ(Read(target), "<svg>the old chart</svg>\n");
        EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
      } else {
        EXPECT_EQ(Names(), std::set<std::string>{});
      }
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
    }
  }
}

// A signal ignored when the write began stays ignored: SIGHUP, as under
// nohup, does nothing, and the SIGTERM after it ends the write, which
// leaves no temporary. Were SIGHUP handled, it would end the program first,
// since a lower signal is delivered first when both wait.
TEST_F(WholeFile, ASignalIgnoredBeforeTheWriteStaysIgnored) {
  const std::string target = In("chart.svg");
  Put(target, "<svg>the old chart</svg>\n");
  const pid_t child = StartSignalledWrite(target, SignalledWrite{SIGHUP, 0, 0, 0});
  ASSERT_GT(child, 0);
  const bool appeared = TemporaryAppears(dir_, "chart.svg", child);
  if (appeared) {
    ::kill(child, SIGHUP);
    ::kill(child, SIGTERM);
  } else {
    ::kill(child, SIGKILL);
  }
  const int status = Ended(child);
  ASSERT_TRUE(appeared) << "no temporary appeared beside the chart";
  EXPECT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM) << ::strsignal(WTERMSIG(status));
  EXPECT_EQ(Read(target), "<svg>the old chart</svg>\n");
  EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
}

// A signal that comes while the write holds the signals back, between the
// end of its writing and the rename, is not followed by the rename: the
// temporary is removed, and the signal ends the program once let through.
void WholeFile::ExpectEachSignalEndsTheWriteKeepingTheOldChart(SignalledWrite (*how)(int signal)) {
  const std::string target = In("chart.svg");
  for (const int signal : kEndingSignals) {
    SCOPED_TRACE(::strsignal(signal));
    Put(target, "<svg>the old chart</svg>\n");
    const pid_t child = StartSignalledWrite(target, how(signal));
    ASSERT_GT(child, 0);
    const int status = Ended(child);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal) << ::strsignal(WTERMSIG(status));
    EXPECT_EQ(Read(target), "<svg>the old chart</svg>\n");
    EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  }
}

TEST_F(WholeFile, ASignalHeldBackIsNotFollowedByTheRename) {
  ExpectEachSignalEndsTheWriteKeepingTheOldChart([](int signal) { return SignalledWrite{0, 0, signal, 0}; });
}

// A signal that another thread takes as the temporary is made, before the
// thread that made it has said so, still removes it: tovek-calc's pool and
// Qt's threads let the signals through while the writing thread holds
// them back.
TEST_F(WholeFile, ASignalTakenByAnotherThreadLeavesNoTemporary) {
  ExpectEachSignalEndsTheWriteKeepingTheOldChart([](int signal) { return SignalledWrite{0, 0, 0, signal}; });
}

// A signal the program holds back when the write begins would not end it:
// it stays held back through the write, which it neither ends nor fails,
// even when it comes during the write.
TEST_F(WholeFile, ASignalBlockedBeforeTheWriteStaysBlocked) {
  const std::string target = In("chart.svg");
  for (const int signal : kEndingSignals) {
    SCOPED_TRACE(::strsignal(signal));
    Put(target, "<svg>the old chart</svg>\n");
    const pid_t child = StartSignalledWrite(target, SignalledWrite{0, signal, signal, 0});
    ASSERT_GT(child, 0);
    const int status = Ended(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Read(target), "<svg>the new chart</svg>\n");
    EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  }
}

void CountSignal(int) {}

// A write, and the check before it, leave each signal's disposition and
// the signal mask as they found them: the default, ignored, or a handler
// of the program's own.
TEST_F(WholeFile, TheSignalsAreAsBeforeOnceTheWriteEnds) {
  struct sigaction handled {};
  handled.sa_handler = CountSignal;
  sigemptyset(&handled.sa_mask);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction saved_hup {}, saved_int {};
  ASSERT_EQ(::sigaction(SIGHUP, &ignored, &saved_hup), 0);
  ASSERT_EQ(::sigaction(SIGINT, &handled, &saved_int), 0);
  sigset_t mask_before, mask_after;
  sigemptyset(&mask_before);
  sigaddset(&mask_before, SIGUSR1);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &mask_before, nullptr), 0);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &mask_before), 0);
  std::vector<struct sigaction> before(kEndingSignals.size()), after(kEndingSignals.size());
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], nullptr, &before[i]);

  Put(In("chart.svg"), "old");
  EXPECT_EQ(CheckWholeFile(In("chart.svg")), "");
  EXPECT_EQ(Write(In("chart.svg"), "new"), "");
  EXPECT_EQ(Write(In("no-such-dir/chart.svg"), "new"), "cannot write " + In("no-such-dir/chart.svg") +
                                                           ": No such file or directory");

  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], nullptr, &after[i]);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &mask_after), 0);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  ::pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
  ::sigaction(SIGHUP, &saved_hup, nullptr);
  ::sigaction(SIGINT, &saved_int, nullptr);

  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    SCOPED_TRACE(::strsignal(kEndingSignals[i]));
    EXPECT_EQ(after[i].sa_handler, before[i].sa_handler);
    // Without the flag the C library adds on its own (SA_RESTORER).
    constexpr auto kFlags = static_cast<unsigned>(SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_RESETHAND | SA_ONSTACK);
    EXPECT_EQ(static_cast<unsigned>(after[i].sa_flags) & kFlags, static_cast<unsigned>(before[i].sa_flags) & kFlags);
  }
  EXPECT_EQ(after[1].sa_handler, &CountSignal);
  EXPECT_EQ(after[2].sa_handler, SIG_IGN);
  for (int signal = 1; signal < NSIG; ++signal) {
    EXPECT_EQ(sigismember(&mask_after, signal), sigismember(&mask_before, signal)) << signal;
  }
  EXPECT_EQ(Read(In("chart.svg")), "new");
}

}  // namespace
