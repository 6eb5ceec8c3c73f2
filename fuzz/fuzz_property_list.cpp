// Atlas, animation and particle descriptions, whatever their bytes: a read either gives a value
// or fails with a message, and never crashes or recurses without bound.
#include "platform/engine/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const engine::PropertyList list = engine::PropertyList::fromString(std::string(reinterpret_cast<const char*>(data), size));
    if (!list.isValid() && list.getError().empty()) {
        std::abort();
    }
    return 0;
}
