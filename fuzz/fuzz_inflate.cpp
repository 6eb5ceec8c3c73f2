// Inflation of untrusted gzip bytes: never a crash, a hang or output past the cap; whatever
// inflates must survive a round trip through deflation unchanged.
#include "framework/CSMZlibUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr std::size_t kCap = 1u << 20;
    std::vector<unsigned char> out;
    if (!CSMZlibUtil::inflateData(data, size, out, kCap)) {
        if (!out.empty()) {
            std::abort();
        }
        return 0;
    }
    if (out.size() > kCap) {
        std::abort();
    }
    std::vector<unsigned char> packed;
    std::vector<unsigned char> back;
    if (!CSMZlibUtil::deflateData(out.data(), out.size(), packed)
        || !CSMZlibUtil::inflateData(packed.data(), packed.size(), back, kCap) || back != out) {
        std::abort();
    }
    return 0;
}
