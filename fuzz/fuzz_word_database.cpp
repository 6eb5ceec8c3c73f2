// A word database file the host names, whatever its bytes: opening and reading it must end, with
// the work of every query bounded, and never crash.
#include "words/WordListDB.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/fuzz_word_database." + std::to_string(getpid()) + ".sqlite";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    WordListDB db("00000000-0000-0000-0000-000000000000");
    if (db.initialize(path)) {
        db.initCategoryIds(1700000000.0);
        WordListCategory category;
        WordListItem word;
        for (int32_t id : {1, 3, 4, 12, 13}) {
            db.getCategoryById(id, category);
            db.getWordById(id, 3, word);
            db.getWordCountInCategory(id);
        }
    }
    std::remove(path.c_str());
    return 0;
}
