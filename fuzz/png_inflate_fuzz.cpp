// Any bytes as a raw deflate stream: the inflater must never crash, and whenever
// zlib decodes the stream completely, it must decode it to the same bytes.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "png/png_inflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kLimit = size_t{1} << 20;
  zentrova::png::ByteBuffer ours;
  const auto status = zentrova::png::Inflate(std::span<const uint8_t>(data, size), ours, kLimit);

  // Made once: clearing a megabyte on every run would cost more than the inflating.
  static std::vector<uint8_t> reference(kLimit);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return 0;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reference.data();
  z.avail_out = static_cast<uInt>(reference.size());
  const int result = inflate(&z, Z_FINISH);
  const size_t produced = z.total_out;
  inflateEnd(&z);
  if (result == Z_STREAM_END) {
    if (status != zentrova::png::InflateStatus::kDone) std::abort();
    if (ours.size() != produced || std::memcmp(ours.data(), reference.data(), produced) != 0) std::abort();
  }
  return 0;
}
