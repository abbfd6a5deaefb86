#include "scene/import/gltf_references.h"

#include <array>
#include <nlohmann/json.hpp>

namespace scene {
namespace {

using Json = nlohmann::json;

// A binary glTF (either version) starts with these four bytes; its JSON
// starts 20 bytes in, after the file header and the chunk or content header.
constexpr std::array<char, 4> GLB_MAGIC = {'g', 'l', 'T', 'F'};
constexpr uint64_t GLB_JSON_OFFSET = 20;

// Judges the string value of every member named "uri", at any depth, and
// stops the parse at the first that leads outside the folder. Nothing else
// of the document is kept.
class UriJudge : public nlohmann::json_sax<Json> {
 public:
  explicit UriJudge(const ModelFolder& folder) : folder_(folder) {}
  const std::string& problem() const { return problem_; }

  bool key(string_t& name) override {
    uriNext_ = name == "uri";
    return true;
  }
  bool string(string_t& value) override {
    if (uriNext_) problem_ = folder_.referenceProblem(value);
    uriNext_ = false;
    return problem_.empty();
  }
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return value(); }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return value(); }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool value() {
    uriNext_ = false;
    return true;
  }

  const ModelFolder& folder_;
  bool uriNext_ = false;
  std::string problem_;
};

// Where the JSON text of the file begins, when it is a glTF document at all:
// after a binary header, or at the first byte that is not blank (a
// byte-order mark counts as blank).
bool findJson(std::istream& in, uint64_t fileSize) {
  std::array<char, 4> start{};
  if (!in.read(start.data(), start.size())) return false;
  if (start == GLB_MAGIC) return fileSize > GLB_JSON_OFFSET && static_cast<bool>(in.seekg(GLB_JSON_OFFSET));
  in.seekg(0);
  for (int c = in.peek(); c != std::char_traits<char>::eof(); c = in.peek()) {
    if (c == '{') return true;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0xEF && c != 0xBB && c != 0xBF) return false;
    in.get();
  }
  return false;
}

}  // namespace

std::string gltfReferenceProblem(std::istream& in, uint64_t fileSize, const ModelFolder& folder) {
  if (!findJson(in, fileSize)) return {};
  UriJudge judge(folder);
  // Not strict: the parse ends with the document's object, before the
  // binary chunk that may follow it.
  Json::sax_parse(in, &judge, Json::input_format_t::json, false);
  return judge.problem();
}

}  // namespace scene
