// SPDX-License-Identifier: MIT
// Runs tovek-calc as a user would, and collects what it wrote.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
  long peak_kib = 0;  // its largest resident set
};

// Runs `program` with `args`, `input` on its standard input, and the
// environment of the test with `env` (NAME=value) added on top.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "",
                         const std::vector<std::string>& env = {});

// A running process with pipes to its standard input and output.
class Conversation {
 public:
  Conversation(const std::string& program, const std::vector<std::string>& args);
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  void Send(const std::string& text);
  // One line of its output, without the line break; empty when nothing came
  // within the timeout.
  std::string ReceiveLine(int timeout_ms);
  // Closes its input and waits for it to end; its exit code.
  int Finish();
  int Pid() const { return pid_; }

 private:
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
};
