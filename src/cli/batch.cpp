// SPDX-License-Identifier: MIT
#include "cli/batch.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "cli/history_files.h"
#include "questions/answer_request.h"
#include "questions/history_cache.h"
#include "questions/request.h"
#include "render/render.h"

namespace tovek::cli {
namespace {

using questions::Answer;
using questions::UsageAnswer;

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool IsComment(std::string_view line) { return line[line.find_first_not_of(" \t")] == '#'; }

// What a spreadsheet or an editor may have put between the fields instead
// of tabs, quoted as it stands (its first 60 bytes).
std::optional<UsageAnswer> WrongSeparator(std::string_view field) {
  const std::string seen(field.substr(0, 60));
  if (field.find(',') != std::string_view::npos) {
    return UsageAnswer{"the fields are separated by commas ('" + seen + "'); tovek expects tabs"};
  }
  if (field.find(' ') != std::string_view::npos) {
    return UsageAnswer{"the fields are separated by spaces ('" + seen + "'); tovek expects tabs"};
  }
  return std::nullopt;
}

Answer AnswerFields(std::string_view line, ThreadPool& pool, questions::HistoryCache* histories) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() == 1 && !questions::IsCommand(fields[0])) {
    if (std::optional<UsageAnswer> wrong = WrongSeparator(fields[0])) return *wrong;
  }
  auto matched = questions::MatchBatchFields(fields);
  if (auto* usage = std::get_if<UsageAnswer>(&matched)) return *usage;
  questions::Request& request = std::get<questions::Request>(matched);
  request.histories = histories;
  request.history_source = &ProgramHistoryFiles();
  return questions::AnswerRequest(request, pool);
}

// A line as it was read: too long to be held, or its text.
struct Line {
  std::string text;
  bool too_long = false;
};

// Reads up to the next newline, holding at most kLongestBatchLine bytes.
// False at the end of the input. The file buffer throws when read(2)
// fails; errno still says why.
bool ReadLine(std::streambuf& in, Line& line) {
  line.text.clear();
  line.too_long = false;
  int c = in.sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof() && c != '\n') {
    if (line.text.size() < kLongestBatchLine) {
      line.text += static_cast<char>(c);
    } else {
      line.too_long = true;
    }
    c = in.sbumpc();
  }
  return true;
}

std::string AnswerOfLine(const Line& line, bool json, ThreadPool& pool, questions::HistoryCache& histories) {
  if (line.too_long) {
    const UsageAnswer usage{"the line is longer than " + std::to_string(kLongestBatchLine) + " bytes"};
    return json ? render::Json(usage) : render::BatchRow(usage);
  }
  return AnswerLine(line.text, json, pool, &histories);
}

constexpr std::size_t kChunkLines = 16384;
constexpr std::size_t kChunkBytes = 8 << 20;

// Up to a chunk of lines into `lines`; stops early when the input has
// nothing more ready. True when it stopped so, and the producer may be
// waiting for the answers before it sends more.
bool ReadChunk(std::streambuf& in, std::vector<Line>& lines, bool& first, bool& ended) {
  // Editors on Windows put one before a UTF-8 text, Japanese ones above all.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  lines.clear();
  std::size_t bytes = 0;
  Line line;
  while (lines.size() < kChunkLines && bytes < kChunkBytes) {
    if (!ReadLine(in, line)) {
      ended = true;
      return true;
    }
    if (first && line.text.starts_with(kByteOrderMark)) line.text.erase(0, kByteOrderMark.size());
    first = false;
    bytes += line.text.size();
    lines.push_back(std::move(line));
    if (in.in_avail() <= 0) return true;
  }
  return in.in_avail() <= 0;
}

// Writes each answer as soon as every answer before it is written, from
// whichever thread completes that prefix, and stops everything at the
// first failed write: a reader that has gone takes nothing more. No thread
// waits for the writer: one that finds it busy leaves its answer to it.
class OrderedWriter {
 public:
  explicit OrderedWriter(std::ostream& out) : out_(out) {}

  bool Failed() const { return failed_.load(); }
  // The system's reason for the failed write; read once the work is done.
  const std::string& Reason() const { return reason_; }

  // A new chunk of `count` answers, each given by Put(i, …) once; called
  // when no Put runs.
  void Begin(std::size_t count) {
    answers_.assign(count, {});
    done_ = std::make_unique<std::atomic<bool>[]>(count);
    count_ = count;
    next_ = 0;
  }

  void Put(std::size_t i, std::string answer) {
    answers_[i] = std::move(answer);
    done_[i].store(true);
    // All sequentially consistent: a writer that leaves sees every answer
    // whose thread found it busy.
    while (!writing_.exchange(true)) {
      WriteReady();
      writing_.store(false);
      if (Failed() || next_ == count_ || !done_[next_].load()) return;
    }
  }

 private:
  void WriteReady() {
    const std::size_t first = next_;
    while (next_ < count_ && done_[next_].load()) {
      out_ << answers_[next_] << '\n';
      std::string().swap(answers_[next_]);
      ++next_;
    }
    if (next_ == first || Failed()) return;
    // Flushed whenever the answers ready are written, so that a producer
    // waiting for an answer gets it.
    out_.flush();
    if (!out_) {
      reason_ = std::strerror(errno);
      failed_ = true;
    }
  }

  std::ostream& out_;
  std::vector<std::string> answers_;
  std::unique_ptr<std::atomic<bool>[]> done_;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> writing_{false};
  std::atomic<bool> failed_{false};
  std::string reason_;
};

}  // namespace

std::string AnswerLine(std::string_view text, bool json, ThreadPool& pool, questions::HistoryCache* histories) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Blank lines and comments keep the output line for line with the input.
  if (IsBlank(text)) return json ? render::BlankJson() : std::string(text);
  if (IsComment(text)) return json ? render::CommentJson(text) : std::string(text);
  Answer answer;
  try {
    answer = AnswerFields(text, pool, histories);
  } catch (...) {  // memory, most likely: the line is answered all the same
    answer = questions::ErrorAnswer{"Out of memory.", {}};
  }
  return json ? render::Json(answer) : render::BatchRow(answer);
}

BatchOutcome RunBatch(std::istream& in, std::ostream& out, bool json, ThreadPool& pool) {
  // Lines are answered a chunk at a time on the pool, and each answer is
  // written as soon as the lines before it are answered; two chunks at
  // most are held, so memory stays bounded on an endless input. While the
  // helpers answer one chunk, this thread reads the next, then joins in. A
  // chunk that ends because the input ran dry is answered before the next
  // read, so a producer gets each answer before it sends its next line.
  std::streambuf& buffer = *in.rdbuf();
  std::vector<Line> lines[2];
  bool first = true, ended = false;
  BatchOutcome outcome;
  OrderedWriter writer(out);
  questions::HistoryCache histories;
  const auto read = [&](std::vector<Line>& into) {
    if (ended || writer.Failed()) {
      into.clear();
      return true;
    }
    try {
      return ReadChunk(buffer, into, first, ended);
    } catch (const std::exception&) {
      outcome = {true, false, std::strerror(errno)};  // this thread's errno
      ended = true;
      return true;
    }
  };
  bool ran_dry = read(lines[0]);
  int current = 0;
  while (!lines[current].empty() && !writer.Failed()) {
    writer.Begin(lines[current].size());
    const auto answer = [&, c = current](std::size_t i) {
      if (writer.Failed()) return;
      writer.Put(i, AnswerOfLine(lines[c][i], json, pool, histories));
    };
    const std::unique_ptr<ThreadPool::Run> run = pool.Start(lines[current].size(), answer);
    const int next = 1 - current;
    if (ran_dry) {
      run->Wait();
      ran_dry = read(lines[next]);
    } else {
      ran_dry = read(lines[next]);
      run->Wait();
    }
    current = next;
  }
  if (writer.Failed() && !outcome.read_failed) outcome = {false, true, writer.Reason()};
  return outcome;
}

}  // namespace tovek::cli
