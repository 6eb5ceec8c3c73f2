// Feeds arbitrary bytes to the JSON reader through the document model and the facade. Whatever
// is accepted must print, clone and read again; nothing may crash, hang or read past the input.
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    CSMJson::parseJsonStringWithRootObject(text, size)->getJsonString();
    CSMJson::parseJsonStringWithRootArray(text, size)->getJsonString();

    jsondom::Root root;
    try {
        root.parse(text, size);
    } catch (const jsondom::JsonError&) {
        return 0;
    }
    for (bool pretty : {false, true}) {
        std::ostringstream out;
        std::unique_ptr<jsondom::Root> copy(root.clone());
        copy->print(out, pretty);
        jsondom::Root again;
        again.parse(out.str());
        std::ostringstream first;
        std::ostringstream second;
        root.print(first, pretty);
        copy->print(second, pretty);
        if (first.str() != second.str())
            std::abort();
    }
    return 0;
}
