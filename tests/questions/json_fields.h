// SPDX-License-Identifier: MIT
// The fields of one JSON answer as the renderer writes it: objects of
// strings, numbers, booleans and null, a nested object's fields named
// "outer.inner".
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace tovek::questions {

struct JsonFields {
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> texts;  // strings, booleans and null as written
};

namespace json_fields_detail {

// Reads the object that opens at `i`; returns the index past its '}'.
inline std::size_t ReadObject(std::string_view json, std::size_t i, const std::string& prefix, JsonFields& out) {
  ++i;  // '{'
  while (i < json.size() && json[i] != '}') {
    if (json[i] == ',') ++i;
    const std::size_t key_end = json.find('"', i + 1);
    const std::string key = prefix + std::string(json.substr(i + 1, key_end - i - 1));
    i = key_end + 2;  // past '":'
    if (json[i] == '{') {
      i = ReadObject(json, i, key + ".", out);
    } else if (json[i] == '"') {
      std::size_t end = i + 1;
      while (json[end] != '"') end += json[end] == '\\' ? 2 : 1;
      out.texts[key] = std::string(json.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t end = json.find_first_of(",}", i);
      const std::string raw(json.substr(i, end - i));
      char* parsed_end = nullptr;
      const double number = std::strtod(raw.c_str(), &parsed_end);
      if (parsed_end != raw.c_str() && *parsed_end == '\0') {
        out.numbers[key] = number;
      } else {
        out.texts[key] = raw;
      }
      i = end;
    }
  }
  return i + 1;
}

}  // namespace json_fields_detail

inline JsonFields FieldsOf(std::string_view json) {
  JsonFields fields;
  const std::size_t open = json.find('{');
  if (open != std::string_view::npos) json_fields_detail::ReadObject(json, open, "", fields);
  return fields;
}

}  // namespace tovek::questions
