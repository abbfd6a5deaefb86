// Writes the seed corpus of the PRX fuzz target: a few small valid images
// built from the file layout.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "prx/prx_image.h"

namespace {

// Binary mode keeps every byte as it is, with no newline translation. The folder must exist
// already, as ofstream creates files but no directories.
void save(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_prx_corpus FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];

  save(folder, "one_bone.prx", PrxImage{{{"Root"}}, {}}.bytes());
  // The number pairs index the bone list; {1, 1} names the same bone twice.
  save(folder, "three_bones.prx",
       PrxImage{{{"Hip", 4.0f, 0.5f, {1, 2, 1}, 1}, {"Knee", 3.0f, 2.0f, {0.5f, 0.25f, 0.75f}, 0},
                 {"Foot", 1.0f, 1.5f, {2, 2, 2}, 7}},
                {{0, 1}, {2, 0}, {1, 1}}}
           .bytes());
  // The first name has 24 letters, the second just one.
  save(folder, "full_name.prx", PrxImage{{{"ABCDEFGHIJKLMNOPQRSTUVWX", 50.0f, 1.0f, {3, 25, 10}, 255}, {"B"}}, {{1, 0}}}.bytes());

  // Four bytes follow a complete image, giving a file longer than its contents need.
  std::vector<uint8_t> longer = PrxImage{{{"Spine"}, {"Neck"}}, {{0, 1}, {1, 0}}}.bytes();
  longer.insert(longer.end(), {0xDE, 0xAD, 0xBE, 0xEF});
  save(folder, "trailing_bytes.prx", longer);

  // 16 bones and 15 pairs, each bone from the second on paired with the one before it.
  PrxImage chain;
  for (int i = 0; i < 16; ++i) {
    chain.bones.push_back({"Link" + std::to_string(i), 2.0f + i, 1.0f, {1.0f + i, 0.5f, 0.5f}, uint8_t(i % 2)});
    if (i > 0) chain.exclusions.push_back({i, i - 1});
  }
  save(folder, "chain16.prx", chain.bytes());
  return 0;
}
