#pragma once
// The backends' handles are the addresses of records they own, cast to the
// interface's opaque types; these find and drop a record by its handle.
#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

// The record behind a handle; none for none or a handle that is not one of them.
template <class Record, class Handle>
Record* findRecord(const std::vector<std::unique_ptr<Record>>& records, Handle* h) {
  if (!h) return nullptr;
  for (const auto& r : records)
    if (reinterpret_cast<Handle*>(r.get()) == h) return r.get();
  return nullptr;
}

template <class Record>
void eraseRecord(std::vector<std::unique_ptr<Record>>& records, Record* r) {
  records.erase(std::find_if(records.begin(), records.end(), [r](const auto& x) { return x.get() == r; }));
}

}  // namespace platform
