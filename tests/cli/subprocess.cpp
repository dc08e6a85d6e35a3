// SPDX-License-Identifier: MIT
#include "subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Runs a child program for the tests in two ways. RunProcess does one whole run through temporary
// files, so no pipe to the test can fill up and block the child, and reads them back once it has
// ended. Conversation keeps the child running on two pipes, for Send and ReceiveLine to use in
// turn, until Finish closes its input and collects the exit code. Both take their arguments from
// Argv and reap the child through WaitFor.
extern char** environ;

namespace {

// The pointers borrow from `program` and `args`, which must outlive the result; posix_spawn finds
// the end by the null.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    // Only the name before '=' is compared: an extra "LC_ALL=C.UTF-8" displaces an inherited
    // LC_ALL of another value, so the child does not get both.
    for (const std::string& x : extra) replaced |= x.substr(0, x.find('=')) == name;
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

std::string TempFile(const std::string& contents) {
  char name[] = "/tmp/tovek-cli-test-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  std::ofstream(name, std::ios::binary) << contents;
  return name;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int WaitFor(int pid, long* peak_kib = nullptr) {
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
  // Death by a signal is reported as a shell does: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::vector<std::string>& env) {
  const std::string in_name = TempFile(input);
  const std::string out_name = TempFile("");
  const std::string err_name = TempFile("");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_name.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_name.c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err_name.c_str(), O_WRONLY | O_TRUNC, 0);

  std::vector<char*> argv = Argv(program, args);
  std::vector<std::string> env_strings = Environment(env);
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProcessResult result;
  // When the spawn fails there is no child to wait for: exit_code stays -1, and the files are
  // still removed below.
  if (spawned == 0) {
    result.exit_code = WaitFor(pid, &result.peak_kib);
    result.out = ReadFile(out_name);
    result.err = ReadFile(err_name);
  }
  std::remove(in_name.c_str());
  std::remove(out_name.c_str());
  std::remove(err_name.c_str());
  return result;
}

Conversation::Conversation(const std::string& program, const std::vector<std::string>& args) {
  int in_pipe[2];
  int out_pipe[2];
  // Close-on-exec keeps the test's ends out of the child, which would otherwise hold its own input
  // open and never see it end. The copies that dup2 makes on 0 and 1 do not carry the flag.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  std::vector<char*> argv = Argv(program, args);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("spawn failed");
  }
  posix_spawn_file_actions_destroy(&actions);
  pid_ = pid;
  // The child has its own copies. While the test held the output's write end, ReceiveLine could
  // not see end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  to_child_ = in_pipe[1];
  from_child_ = out_pipe[0];
}

Conversation::~Conversation() {
  if (pid_ > 0) Finish();
  if (from_child_ >= 0) close(from_child_);
}

void Conversation::Send(const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // A pipe may take only part of the text, so the rest is offered again.
    const ssize_t n = write(to_child_, text.data() + sent, text.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

std::string Conversation::ReceiveLine(int timeout_ms) {
  for (;;) {
    // One read may bring several lines or part of one. After "a\nb" this returns "a" and keeps "b"
    // in pending_ until its line break arrives.
    const std::size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    pollfd fd{from_child_, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return "";
    char buffer[4096];
    const ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

int Conversation::Finish() {
  // Closing comes before waiting: a child that reads to the end of its input would otherwise never
  // exit.
  if (to_child_ >= 0) {
    close(to_child_);
    to_child_ = -1;
  }
  const int code = WaitFor(pid_);
  // Tells the destructor that the child is already reaped.
  pid_ = -1;
  return code;
}
