// Facade parse of a realistic host answer (a feed of matches with their moves and a shop
// catalogue, about 1 MB, generated the same way every run) against RapidJSON's DOM parse of
// the same text. Prints the ratio of the two mean times; the target is at most 3.
#include "RatioReporter.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/JsonDom.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A small linear congruential generator: the document must not change between runs.
class Sequence {
public:
    // Returns a value from 0 to bound - 1, so bound must not be zero. The shift drops the low 8
    // bits, which repeat with short periods in a generator of this kind, and leaves 24: a result
    // stays below 16777216 however large the bound.
    uint32_t next(uint32_t bound)
    {
        // Unsigned arithmetic wraps modulo 2^32, which is well defined. From the initial state the
        // first step gives 2242910106; shifted, that is 8761367, and with a bound of 900000 the
        // result is 661367, so the document's first userId is 761367.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    }
    // The list must not be empty, since its size becomes the divisor in next().
    const char* pick(const std::vector<const char*>& choices) { return choices[next(static_cast<uint32_t>(choices.size()))]; }

private:
    uint32_t state = 20261223u;
};

const std::vector<const char*> kWords = {"apple", "bicycle", "castle", "dragon", "elephant", "fountain", "guitar",
                                         "harbor", "igloo", "jellyfish", "kangaroo", "lighthouse", "mountain",
                                         "notebook", "octopus", "penguin", "rainbow", "sandwich", "telescope", "umbrella"};
// Some names hold characters outside ASCII, which go into the text unescaped.
const std::vector<const char*> kNames = {"Mia", "Jonas", "Léa", "Ömer", "Sofia", "Kenji", "Amara", "Lucas",
                                         "Zoë", "Mateo", "Ava", "Noah", "Isla", "Finn"};
const std::vector<const char*> kStates = {"active", "waiting", "finished", "expired"};

// Adds the quotes but escapes nothing, so the text must not contain quotes, backslashes or control
// characters.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Appends one complete object without a separator; the caller writes the comma between two
// players.
void appendPlayer(std::string& out, Sequence& random)
{
    out += "{\"userId\":" + std::to_string(100000 + random.next(900000));
    out += ",\"name\":" + quoted(std::string(random.pick(kNames)) + std::to_string(random.next(100)));
    out += ",\"avatar\":\"https://img.example.net/avatars/" + std::to_string(random.next(1u << 30)) + ".png\"";
    out += ",\"coins\":" + std::to_string(random.next(5000));
    out += ",\"level\":" + std::to_string(1 + random.next(60));
    out += ",\"premium\":" + std::string(random.next(4) == 0 ? "true" : "false") + "}";
}

void appendMove(std::string& out, Sequence& random, int index)
{
    out += "{\"moveId\":" + std::to_string(index);
    out += ",\"type\":" + quoted(random.next(2) ? "draw" : "guess");
    out += ",\"word\":" + quoted(random.pick(kWords));
    out += ",\"durationMs\":" + std::to_string(2000 + random.next(60000));
    // Two whole numbers joined by a point: 7 and 5 give 7.5, 0 and 42 give 0.42. The first has no
    // leading zero, so the result is valid JSON.
    out += ",\"score\":" + std::to_string(random.next(100)) + "." + std::to_string(random.next(100));
    out += ",\"guessed\":" + std::string(random.next(3) ? "true" : "false");
    out += ",\"hints\":[" + std::to_string(random.next(13)) + "," + std::to_string(random.next(13)) + "]";
    out += ",\"track\":\"tracks/" + std::to_string(random.next(1u << 30)) + ".gz\"";
    out += ",\"reaction\":" + std::string(random.next(5) == 0 ? "null" : "\"\\u2764 nice!\"") + "}";
}

void appendMatch(std::string& out, Sequence& random, int index)
{
    out += "{\"matchId\":" + std::to_string(7000000 + index);
    out += ",\"state\":" + quoted(random.pick(kStates));
    out += ",\"turn\":" + std::to_string(random.next(40));
    // Days run from 10 to 27, so they need no zero padding.
    out += ",\"createdAt\":\"2026-12-" + std::to_string(10 + random.next(18)) + "T12:00:00Z\"";
    out += ",\"lastUpdate\":" + std::to_string(1766000000 + random.next(1000000)) + ".25";
    out += ",\"players\":[";
    appendPlayer(out, random);
    out += ',';
    appendPlayer(out, random);
    out += "],\"moves\":[";
    // Drawn once, before the loop, for 5 to 24 moves; calling next() in the loop condition would
    // also shift every later value.
    const int moves = 5 + static_cast<int>(random.next(20));
    for (int m = 0; m < moves; ++m) {
        if (m)
            out += ',';
        appendMove(out, random, m);
    }
    out += "],\"chatUnread\":" + std::to_string(random.next(4)) + ",\"myTurn\":" + (random.next(2) ? "true" : "false") + "}";
}

// Appends a key with its value, not an object of its own, so it must be called inside an open
// object. The size is fixed at 6 sections of 40 items.
void appendShop(std::string& out, Sequence& random)
{
    out += "\"shop\":{\"currency\":\"coins\",\"sections\":[";
    for (int section = 0; section < 6; ++section) {
        if (section)
            out += ',';
        out += "{\"id\":" + std::to_string(50 + section) + ",\"title\":\"Section " + std::to_string(section) + "\",\"items\":[";
        for (int item = 0; item < 40; ++item) {
            if (item)
                out += ',';
            out += "{\"sku\":\"item_" + std::to_string(section) + "_" + std::to_string(item) + "\"";
            out += ",\"price\":" + std::to_string(50 + random.next(950));
            out += ",\"owned\":" + std::string(random.next(3) == 0 ? "true" : "false");
            out += ",\"colors\":[";
            for (int c = 0; c < 6; ++c) {
                char color[16];
                // The draw fits six hex digits, so 255 becomes "#0000ff". With both quotes and the
                // terminator that takes 10 of the 16 bytes.
                std::snprintf(color, sizeof color, "\"#%06x\"", random.next(1u << 24));
                out += (c ? "," : "") + std::string(color);
            }
            out += "],\"description\":\"A brush set with soft edges, \\\"limited\\\" edition.\"}";
        }
        out += "]}";
    }
    out += "]}";
}

const std::string& hostDocument()
{
    // Built on the first call and then shared, so each benchmark and the check in main read the
    // same bytes.
    static const std::string text = [] {
        Sequence random;
        std::string out = "{\"status\":\"ok\",\"serverTime\":1766500000.5,\"user\":";
        appendPlayer(out, random);
        out += ',';
        appendShop(out, random);
        out += ",\"feed\":[";
        // The size is tested only between matches, so the text ends a little past 1000000 bytes
        // but never in the middle of a match.
        for (int match = 0; out.size() < 1000000; ++match) {
            if (match)
                out += ',';
            appendMatch(out, random, match);
        }
        out += "]}";
        return out;
    }();
    return text;
}

void FacadeParse(benchmark::State& state)
{
    const std::string& text = hostDocument();
    for (auto _ : state) {
        auto object = CSMJson::parseJsonStringWithRootObject(text);
        benchmark::DoNotOptimize(object);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void DocumentParse(benchmark::State& state)
{
    const std::string& text = hostDocument();
    for (auto _ : state) {
        // A new root for each iteration keeps one parse from building on the last, and its
        // destruction is part of the measured time.
        jsondom::Root root;
        root.parse(text);
        benchmark::DoNotOptimize(root.getFirstChild());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void RapidJsonDomParse(benchmark::State& state)
{
    const std::string& text = hostDocument();
    for (auto _ : state) {
        rapidjson::Document document;
        // This form of Parse leaves its input unchanged, so the shared text can be parsed again.
        document.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The fastest of several repetitions is the least disturbed by whatever else the machine runs.
double fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// The statistic's name "min" must match the one given to RatioReporter in main, as must the
// function names passed to ratio().
BENCHMARK(FacadeParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest);
BENCHMARK(DocumentParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest);
BENCHMARK(RapidJsonDomParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string& text = hostDocument();
    // Both parsers must have read the whole document for the comparison to mean anything.
    rapidjson::Document check;
    check.Parse(text.c_str(), text.size());
    const auto facade = CSMJson::parseJsonStringWithRootObject(text);
    // The order matters: RapidJSON asserts when a missing key is looked up, so the parse error and
    // the key are tested before check["feed"] is read.
    if (check.HasParseError() || !facade->getIsValidKey("feed") || !check["feed"].IsArray()) {
        std::fprintf(stderr, "json_parse: the generated document did not parse\n");
        return 1;
    }
    std::printf("host document: %zu bytes, %u matches\n", text.size(), check["feed"].Size());

    RatioReporter reporter("min");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without a ratio the line is left out. A ratio above the target is only printed; the exit
    // code stays 0.
    if (const auto ratio = reporter.ratio("FacadeParse", "RapidJsonDomParse"))
        std::printf("facade parse / RapidJSON DOM parse (fastest of 5): %.2fx (target at most 3x)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
