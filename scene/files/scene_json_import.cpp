/*
 * Converts an import record to and from its JSON form. Reading fills a fresh ImportRecord field by
 * field and stops at the first fault, so the caller gets a complete record or none. The animation
 * list is read before the keyed index, which is checked against its length. Writing has
 * importRecordProblem look at the record first, then builds the object and leaves out the keyed
 * index and the bind frame when the record has none.
 */
#include "scene/files/scene_json_import.h"

#include <limits>

#include "scene/files/import_record_check.h"
#include "scene/files/one_line.h"
#include "scene/files/scene_json_fields.h"

namespace scene::json_form {
namespace {

// Held in 64 bits because whole takes its bounds as int64_t. A number within them fits the int it
// is cast to afterwards.
constexpr int64_t FRAME_MIN = std::numeric_limits<int32_t>::min();
constexpr int64_t FRAME_MAX = std::numeric_limits<int32_t>::max();

// A frame of the model file's own timing, kept as given: the file's keys
// need not fall on the host's ticks.
double frameNumber(const json& v, const std::string& path) {
  if (!v.is_number()) fault(quote(path) + " must be a frame number, not " + kind(v));
  return v.get<double>();
}

SourceAnimation readAnimation(const json& v, const std::string& path) {
  const Fields f(v, path, {"name", "firstFrame", "lastFrame"});
  SourceAnimation a;
  if (const json* name = f.find("name")) a.name = text(*name, f.path("name"));
  a.firstFrame = frameNumber(f.get("firstFrame"), f.path("firstFrame"));
  a.lastFrame = frameNumber(f.get("lastFrame"), f.path("lastFrame"));
  // Equal ends pass and give a single frame: 10 to 10 is taken, while 10 to 9.5 faults.
  if (a.lastFrame < a.firstFrame)
    fault(quote(f.path("lastFrame")) + " comes before " + quote(f.path("firstFrame")));
  return a;
}

}  // namespace

ImportRecord readImportRecord(const json& v, const std::string& path) {
  const Fields f(v, path, {"file", "upAxis", "animations", "keyedAnimation", "frameOffset", "bindFrame"});
  ImportRecord r;
  r.file = text(f.get("file"), f.path("file"));
  const std::string up = text(f.get("upAxis"), f.path("upAxis"));
  // Past this test the string has exactly one character, so up[0] is its whole value.
  if (up != "y" && up != "z") fault(quote(f.path("upAxis")) + " is " + quote(up) + ", not 'y' or 'z'");
  r.up = up[0];
  if (const json* list = f.find("animations")) {
    arrayOf(*list, f.path("animations"));
    for (size_t i = 0; i < list->size(); ++i)
      r.animations.push_back(readAnimation((*list)[i], element(f.path("animations"), i)));
  }
  if (const json* keyed = f.find("keyedAnimation")) {
    // An empty list would turn the range below into 0 to -1. With three animations it is 0 to 2.
    if (r.animations.empty())
      fault(quote(f.path("keyedAnimation")) + " is given, but " + quote(f.path("animations")) + " lists none");
    r.keyedAnimation =
        static_cast<int>(whole(*keyed, f.path("keyedAnimation"), 0, int64_t(r.animations.size()) - 1));
  }
  if (const json* offset = f.find("frameOffset"))
    r.frameOffset = static_cast<int>(whole(*offset, f.path("frameOffset"), FRAME_MIN, FRAME_MAX));
  if (const json* bind = f.find("bindFrame"))
    r.bindFrame = static_cast<int>(whole(*bind, f.path("bindFrame"), FRAME_MIN, FRAME_MAX));
  return r;
}

json importRecordValue(const ImportRecord& r, const std::string& path) {
  if (const std::string problem = importRecordProblem(r); !problem.empty())
    fault(quote(path) + " holds a record that " + problem);
  json animations = json::array();
  for (size_t i = 0; i < r.animations.size(); ++i) {
    const SourceAnimation& a = r.animations[i];
    const std::string at = element(member(path, "animations"), i);
    animations.push_back({{"name", textValue(a.name, member(at, "name"))},
                          {"firstFrame", frameNumberValue(a.firstFrame)},
                          {"lastFrame", frameNumberValue(a.lastFrame)}});
  }
  json out = {{"file", textValue(r.file, member(path, "file"))},
              {"upAxis", std::string(1, r.up)},
              {"animations", std::move(animations)},
              {"frameOffset", r.frameOffset}};
  // A negative index means that no animation is keyed. It is left out, since the reader's range
  // starts at 0 and would not take -1.
  if (r.keyedAnimation >= 0) out["keyedAnimation"] = r.keyedAnimation;
  if (r.bindFrame) out["bindFrame"] = *r.bindFrame;
  return out;
}

}  // namespace scene::json_form
