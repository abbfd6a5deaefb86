// Fuzzing the PRX reader over in-memory images. No input may crash it, read
// outside its bytes, or be read into more records or matrix than its bytes
// can hold; and the size check made before allocating must agree with what
// the section reads alone decide.
#include <cstdint>
#include <cstdlib>

#include "prx/prxfile.h"

using namespace skelvane;

namespace {

// The same bytes without a known size, so only the section reads decide.
class UnsizedSource : public PrxSource {
 public:
  UnsizedSource(const uint8_t* data, size_t size) : inner_(data, size) {}
  int64_t size() override { return -1; }
  bool readExactly(void* out, size_t n) override { return inner_.readExactly(out, n); }

 private:
  PrxMemorySource inner_;
};

void require(bool condition) {
  if (!condition) std::abort();
}

// Keeps the visits below from being optimised away.
volatile unsigned long sink;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrxMemorySource sized(data, size);
  PrxData prx;
  const PrxReadResult result = readPrx(sized, prx);

  UnsizedSource unsized(data, size);
  PrxData again;
  require(readPrx(unsized, again) == result);
  require(again.count() == prx.count());

  if (result != PrxReadResult::Read) {
    require(prx.count() == 0);
    return 0;
  }
  const int n = prx.count();
  require(n >= 1 && n <= PRX_MAX_BONES);
  require(prxFileSize(n) <= static_cast<int64_t>(size));

  // Every record and every matrix entry is visited, so that the sanitizers
  // see any access beyond what was allocated.
  unsigned long seen = 0;
  for (int i = 0; i < n; ++i) {
    const PrxBoneRecord& r = prx.bone(i);
    require(prxBoneName(r).size() <= PRX_NAME_SIZE);
    require(prxBoneName(r) == prxBoneName(again.bone(i)));
    seen += r.selected;
    for (int j = 0; j < n; ++j) seen += prx.excludes(i, j) ? 1 : 0;
  }
  prx.clearDiagonal();
  for (int i = 0; i < n; ++i) require(!prx.excludes(i, i));
  sink = seen;
  return 0;
}
