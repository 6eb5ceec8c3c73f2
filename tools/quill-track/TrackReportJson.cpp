/*
 * Turns a report into one JSON object followed by a newline. Each entry point creates a Json,
 * which opens the object, adds its fields in a fixed order and closes it with `finish`. The
 * reports share the same opening fields from `start`, and `info` and `dump` then add their own.
 * Values that are missing or cannot be written as JSON become null, so a reader finds the same
 * top-level keys for valid and invalid tracks.
 */
#include "TrackReportJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>

namespace {

// Keys and values must alternate, as the writer does not pair them itself. `finish` closes only
// the outermost object, so whatever is opened through `raw` must be closed first.
class Json {
public:
    Json() : writer(text) { writer.StartObject(); }

    Json& key(const char* name)
    {
        writer.Key(name);
        return *this;
    }
    Json& string(const std::string& value)
    {
        // The explicit length keeps a string whole even with a zero byte inside.
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    // Whole numbers as integers, so that ids read back exactly.
    Json& number(double value)
    {
        // Below 2 to the 53rd a double holds each whole number exactly, so the cast loses nothing:
        // 640.0 is written as 640, and 0.5 goes on to the next branch. JSON has no infinity or
        // NaN, which end up as null.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0) {
            writer.Int64(static_cast<std::int64_t>(value));
        } else if (std::isfinite(value)) {
            writer.Double(value);
        } else {
            writer.Null();
        }
        return *this;
    }
    Json& boolean(bool value)
    {
        writer.Bool(value);
        return *this;
    }
    Json& null()
    {
        writer.Null();
        return *this;
    }
    rapidjson::Writer<rapidjson::StringBuffer>& raw() { return writer; }

    std::string finish()
    {
        writer.EndObject();
        return std::string(text.GetString(), text.GetSize()) + "\n";
    }

private:
    // Declared before `writer`, which is constructed with a reference to it; members are built in
    // this order.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer;
};

void start(Json& json, const std::string& file, const TrackReport& report)
{
    json.key("file").string(file);
    json.key("kind").string(TrackReport::kindName(report.kind));
    json.key("valid").boolean(report.valid);
    // The key is written in both cases, with null for a valid track.
    json.key("reason");
    if (report.valid) {
        json.null();
    } else {
        json.string(report.reason);
    }
}

void metaNumber(Json& json, const TrackReport& report, const char* key, double value)
{
    json.key(key);
    // A header without the key gives null, while one that stores 0 gives 0.
    if (report.has(key)) {
        json.number(value);
    } else {
        json.null();
    }
}

void metaString(Json& json, const TrackReport& report, const char* key, const std::string& value)
{
    json.key(key);
    if (report.has(key)) {
        json.string(value);
    } else {
        json.null();
    }
}

} // namespace

std::string TrackReportJson::info(const std::string& file, const TrackReport& report)
{
    Json json;
    start(json, file, report);
    json.key("gzip").boolean(report.gzip);
    metaNumber(json, report, "version", report.version);
    metaNumber(json, report, "width", report.width);
    metaNumber(json, report, "height", report.height);
    metaString(json, report, "word", report.word);
    metaNumber(json, report, "wordId", report.wordId);
    metaString(json, report, "locale", report.locale);
    metaString(json, report, "category", report.category);
    metaNumber(json, report, "categoryId", report.categoryId);
    json.key("commands");
    json.raw().StartObject();
    // The map is sorted, so the names come out in alphabetical order and not in order of play.
    for (const auto& entry : report.commandsByType) {
        json.key(entry.first.c_str()).number(entry.second);
    }
    json.raw().EndObject();
    json.key("durationMs").number(report.durationMs);
    json.key("streamBytes").number(static_cast<double>(report.streamBytes));
    json.key("checksum").string(TrackReport::checksumName(report.checksum));
    return json.finish();
}

std::string TrackReportJson::verify(const std::string& file, const TrackReport& report)
{
    Json json;
    start(json, file, report);
    return json.finish();
}

std::string TrackReportJson::dump(const std::string& file, const TrackReport& report)
{
    Json json;
    start(json, file, report);
    json.key("commands");
    json.raw().StartArray();
    for (const TrackReport::Line& line : report.lines) {
        json.raw().StartObject();
        json.key("timeMs").number(line.timeMs);
        json.key("command").string(line.name);
        // Operands sit beside "timeMs" and "command" in the same object, so an operand must not
        // take either name.
        for (const auto& operand : line.operands) {
            json.key(operand.first.c_str()).number(operand.second);
        }
        if (line.hasVisualId) {
            json.key("visualId").string(line.visualId);
        }
        json.raw().EndObject();
    }
    json.raw().EndArray();
    return json.finish();
}

std::string TrackReportJson::unreadable(const std::string& file, const std::string& error)
{
    // There is no report here, so `start` is skipped: the object has "error" in place of "kind",
    // "valid" and "reason".
    Json json;
    json.key("file").string(file);
    json.key("error").string(error);
    return json.finish();
}
